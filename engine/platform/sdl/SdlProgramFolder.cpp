/*
 * Copies SDL's base path into a filesystem path, then frees SDL's string.
 */
#include "engine/platform/ProgramFolder.h"

#include <SDL.h>

namespace engine {

std::filesystem::path ProgramFolder() {
    char* path = SDL_GetBasePath();
    if (!path)
        return {};
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

} // namespace engine
