/*
 * Passes the held-off state to SDL and reads it back from there; the base class's own flag is not
 * used.
 */
#include "engine/services/sdl/SdlScreenSaver.h"

#include <SDL.h>

namespace engine {

// SDL itself starts with the screen saver disabled.
SdlScreenSaver::SdlScreenSaver() {
    SDL_EnableScreenSaver();
}

void SdlScreenSaver::SetHeldOff(bool isHeldOff) {
    if (isHeldOff)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool SdlScreenSaver::IsHeldOff() const {
    return SDL_IsScreenSaverEnabled() == SDL_FALSE;
}

} // namespace engine
