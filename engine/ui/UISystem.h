#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

#include <vector>

namespace engine {

class Canvas;

// The UI's part of the frame. In FramePhase::Layout it fits every root canvas to the screen and lays
// out its layout groups and content size fitters, so that elements created during a frame are placed
// by its end, before rendering.
class UISystem final : public SceneSystem {
public:
    explicit UISystem(Scene& scene);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The scene's UI system, made and hooked into the frame on first use.
    static UISystem& Get(Scene& scene);

    // Canvases add themselves while enabled.
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    // The enabled root canvases, back to front: by sorting order, then in the order they were enabled.
    std::vector<Canvas*> RootCanvases() const;

    // The screen size in pixels the canvases are fitted to.
    Vector2 ScreenSize() const;
    void SetScreenSize(Vector2 size);

    // The Layout phase; also callable to settle the layout at once (tests, end-of-frame code).
    void Layout();

private:
    Scene& scene_;
    std::vector<Canvas*> canvases_;
    Vector2 screenSize_{1280, 800};
};

} // namespace engine
