/*
 * Hands an address to SDL_OpenURL, where 0 means success, and logs SDL's error text on failure.
 */
#include "engine/services/sdl/SdlUrlHandler.h"

#include "engine/core/Log.h"

#include <SDL.h>

namespace engine {

bool SdlUrlHandler::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    Log::Warning("The system could not open " + url + ": " + SDL_GetError());
    return false;
}

} // namespace engine
