#include "engine/platform/DataFolderPath.h"

#include <SDL.h>

namespace engine {

std::filesystem::path DefaultDataFolderPath() {
    char* path = SDL_GetPrefPath("", "tintwell");
    if (!path)
        return std::filesystem::current_path();
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

} // namespace engine
