#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

// How the app ends. A close of the window (its close button, Alt+F4) quits, unless the app takes
// close requests itself (a kiosk, where only a grown-up may quit): then onCloseRequested is raised
// instead. Quit() ends the frame loop after the current frame; held work still lands first. The
// system's own stop (a signal, the session ending) always quits. Main thread only.
class AppQuit final : public SceneSystem {
public:
    static AppQuit& Of(Scene& scene);

    // Set by whoever listens to onCloseRequested in place of quitting.
    bool takesCloseRequests = false;
    Event<> onCloseRequested;

    // The window was asked to close.
    void RequestClose();
    void Quit() { quitting = true; }
    bool IsQuitting() const { return quitting; }

private:
    bool quitting = false;
};

} // namespace engine
