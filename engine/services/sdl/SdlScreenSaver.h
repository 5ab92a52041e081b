#pragma once

#include "engine/services/ScreenSaver.h"

namespace engine {

// The system's screen saver through SDL (SDL_DisableScreenSaver, SDL_EnableScreenSaver); allowed at
// first. Needs SDL's video started (a window).
class SdlScreenSaver final : public ScreenSaver {
public:
    SdlScreenSaver();
    void SetHeldOff(bool isHeldOff) override;
    bool IsHeldOff() const override;
};

} // namespace engine
