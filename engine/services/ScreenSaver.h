#pragma once

#include "engine/core/Scene.h"

#include <memory>

namespace engine {

// Whether the display may dim and lock while nobody touches it: the app holds it off while a page is
// open, so that a child painting slowly never watches the screen go dark, and allows it elsewhere.
// This base keeps the state only (headless runs, tests); the window's backend tells the system.
class ScreenSaver : public SceneSystem {
public:
    // The scene's one; a state-only one when none was installed.
    static ScreenSaver& Of(Scene& scene);
    static ScreenSaver& Install(Scene& scene, std::unique_ptr<ScreenSaver> screenSaver);

    virtual void SetHeldOff(bool isHeldOff) { heldOff = isHeldOff; }
    virtual bool IsHeldOff() const { return heldOff; }

private:
    bool heldOff = false;
};

} // namespace engine
