#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/layout/LayoutPass.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class ScrollRect;
class SnappingCarousel;

// The UI's part of the frame. In FramePhase::Layout it fits every root canvas to the screen and lays
// out its layout groups and content size fitters (so that elements created during a frame are placed by
// its end), then moves the scroll views and the carousels and runs the carousels' transition effects.
// The layout runs only in frames in which something it depends on changed: the tree (objects made,
// destroyed, moved, reordered, (de)activated; components added, destroyed, (dis)abled), a rect's size,
// anchors or pivot, a text's content or font, a layout component's properties, the screen's size or a
// canvas's scale.
// It keeps one renderer overlay per root canvas, at the canvas's sorting order, and its graphic
// raycaster registered with the event system, whichever of those systems comes first.
class UISystem final : public SceneSystem {
public:
    explicit UISystem(Scene& scene);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The scene's UI system, made and hooked into the frame on first use.
    static UISystem& Get(Scene& scene);

    // Components add themselves while enabled.
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    void Add(ScrollRect* scrollRect);
    void Remove(ScrollRect* scrollRect);
    void Add(SnappingCarousel* carousel);
    void Remove(SnappingCarousel* carousel);

    // The enabled root canvases, back to front: by sorting order, then in the order they were enabled.
    std::vector<Canvas*> RootCanvases() const;

    // The screen's size in pixels, which the canvases are fitted to.
    Vector2 ScreenSize() const;

    // Fits every root canvas now and lays them out if anything the layout depends on changed since
    // the last time; the Layout phase starts with it.
    void LayOut();
    // Something the layout depends on changed: the next LayOut runs the layout.
    void MarkLayoutDirty() { layoutDirty_ = true; }
    // Marks the layout of the component's scene dirty (nothing when it is on no object, or the scene
    // has no UI yet: the first layout runs anyway).
    static void LayoutChanged(const Component& component);

private:
    struct Overlay {
        Canvas* canvas;
        int id;
        int sortOrder;
    };

    void RunLayoutPhase();
    bool LayoutInputsChanged();
    void ConnectSystems();
    void DropOverlay(Canvas* canvas);

    Scene& scene_;
    GraphicRaycaster raycaster_{*this};
    std::vector<Canvas*> canvases_;
    std::vector<ScrollRect*> scrollRects_;
    std::vector<SnappingCarousel*> carousels_;
    std::vector<Overlay> overlays_;
    // Each root canvas's layout plan, kept while the tree stays as it was.
    std::unordered_map<const Canvas*, LayoutPass::Plan> layoutPlans_;
    std::uint64_t layoutPlansVersion_ = 0;
    bool layoutDirty_ = true;
};

} // namespace engine
