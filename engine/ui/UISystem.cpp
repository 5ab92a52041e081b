/*
 * Keeps a scene's canvases, scroll views and carousels and drives them from a hook in the Layout
 * phase. Each run lays out the canvases, steps the scroll views, then the carousels, and finally
 * brings the renderer and event system up to date. Layout plans are cached per canvas until the
 * scene's tree version changes. overlays_ records what was registered with the renderer, so that
 * it can be replaced or removed later.
 */
#include "engine/ui/UISystem.h"

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnappingCarousel.h"
#include "engine/ui/layout/LayoutPass.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {

template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    // A second entry would have the same item stepped twice per frame.
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <class T>
std::vector<T*> Live(const std::vector<T*>& list) {
    // The result is a copy, so a LateStep that adds or removes entries does not disturb the loop
    // over it.
    std::vector<T*> live;
    for (T* item : list)
        if (!item->IsDestroyed() && item->IsActiveAndEnabled())
            live.push_back(item);
    return live;
}

} // namespace

UISystem::UISystem(Scene& scene) : scene_(scene) {
    // The hook captures this, so the system must still exist whenever the hook runs.
    scene.AddFrameHook(FramePhase::Layout, [this] { RunLayoutPhase(); });
}

UISystem::~UISystem() {
    if (auto* events = scene_.GetSystem<EventSystem>())
        events->UnregisterRaycaster(&raycaster_);
    if (auto* renderer = scene_.GetSystem<Renderer>())
        for (const Overlay& overlay : overlays_)
            renderer->RemoveOverlay(overlay.id);
}

UISystem& UISystem::Get(Scene& scene) {
    if (auto* system = scene.GetSystem<UISystem>())
        return *system;
    return scene.AddSystem(std::make_unique<UISystem>(scene));
}

void UISystem::Add(Canvas* canvas) {
    AddOnce(canvases_, canvas);
    // Fitted at once, so that the canvas does not wait for the next layout phase to get its size.
    canvas->Fit(ScreenSize());
    ConnectSystems();
}

void UISystem::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
    // The plan and the overlay are found by the canvas pointer, so they must go when the canvas
    // does.
    layoutPlans_.erase(canvas);
    DropOverlay(canvas);
}

void UISystem::Add(ScrollRect* scrollRect) {
    AddOnce(scrollRects_, scrollRect);
}

void UISystem::Remove(ScrollRect* scrollRect) {
    std::erase(scrollRects_, scrollRect);
}

void UISystem::Add(SnappingCarousel* carousel) {
    AddOnce(carousels_, carousel);
}

void UISystem::Remove(SnappingCarousel* carousel) {
    std::erase(carousels_, carousel);
}

std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Live(canvases_))
        if (canvas->IsRootCanvas())
            roots.push_back(canvas);
    // The stable sort keeps canvases of equal sortingOrder in the order they were added.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

Vector2 UISystem::ScreenSize() const {
    const Screen& screen = Screen::Of(scene_);
    return {static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

void UISystem::LayoutChanged(const Component& component) {
    if (!component.IsAttached())
        return;
    // Looks the system up without creating it: a scene that has none has no layout to mark.
    if (auto* system = component.GetScene().GetSystem<UISystem>())
        system->MarkLayoutDirty();
}

void UISystem::LayOut() {
    Vector2 screen = ScreenSize();
    // Plans describe one shape of the tree, so a new version discards them all and forces a pass.
    if (layoutPlansVersion_ != scene_.TreeVersion()) {
        layoutPlans_.clear();
        layoutPlansVersion_ = scene_.TreeVersion();
        layoutDirty_ = true;
    }
    const std::vector<Canvas*> roots = RootCanvases();
    // A new screen size or canvas scale comes in through the canvases' rects.
    for (Canvas* canvas : roots)
        canvas->Fit(screen);
    for (Canvas* canvas : roots)
        if (layoutPlans_.find(canvas) == layoutPlans_.end())
            layoutPlans_.emplace(canvas, LayoutPass::MakePlan(canvas->GetRectTransform()));
    // Every participant's inputs are read, so that each keeps the inputs of this pass.
    if (!LayoutInputsChanged() && !layoutDirty_)
        return;
    // Cleared first: what the pass itself changes (a group sizing its children) has the next frame
    // check its result once more, as a layout that needs a second pass would.
    layoutDirty_ = false;
    for (Canvas* canvas : roots)
        LayoutPass::Run(layoutPlans_.at(canvas));
}

bool UISystem::LayoutInputsChanged() {
    bool changed = false;
    for (auto& [canvas, plan] : layoutPlans_)
        changed = LayoutPass::InputsChanged(plan) || changed;
    return changed;
}

void UISystem::RunLayoutPhase() {
    LayOut();
    // Unscaled time keeps scrolling and snapping at their normal pace when the scene's time scale
    // changes.
    float deltaTime = scene_.GetTime().unscaledDeltaTime;
    for (ScrollRect* scrollRect : Live(scrollRects_))
        scrollRect->LateStep(deltaTime);
    // Carousels come after the scroll views, so they measure the content where this frame's
    // scrolling left it.
    for (SnappingCarousel* carousel : Live(carousels_))
        carousel->LateStep(deltaTime);
    // Repeated every frame because sortingOrder can change without a call, and a renderer or event
    // system may be added after the canvases.
    ConnectSystems();
}

void UISystem::ConnectSystems() {
    if (auto* events = scene_.GetSystem<EventSystem>())
        events->RegisterRaycaster(&raycaster_);
    auto* renderer = scene_.GetSystem<Renderer>();
    if (!renderer)
        return;
    std::vector<Canvas*> roots = RootCanvases();
    // Collected first, because DropOverlay erases from overlays_ and would invalidate the loop
    // over it.
    std::vector<Overlay> stale;
    for (const Overlay& o : overlays_)
        if (std::find(roots.begin(), roots.end(), o.canvas) == roots.end())
            stale.push_back(o);
    for (const Overlay& o : stale)
        DropOverlay(o.canvas);
    for (Canvas* canvas : roots) {
        auto it = std::find_if(overlays_.begin(), overlays_.end(),
                               [&](const Overlay& o) { return o.canvas == canvas; });
        // The renderer receives the order when an overlay is added, so a canvas going from 0 to 5
        // is dropped and added again.
        if (it != overlays_.end() && it->sortOrder == canvas->sortingOrder)
            continue;
        DropOverlay(canvas);
        // The callback holds a handle instead of the raw pointer, so it can find out that the
        // canvas is gone.
        Handle<Canvas> handle(canvas);
        int id = renderer->AddOverlay(canvas->sortingOrder, [handle](DrawList& list) {
            if (Canvas* live = handle.Get(); live && live->IsActiveAndEnabled())
                live->Emit(list);
        });
        overlays_.push_back({canvas, id, canvas->sortingOrder});
    }
}

void UISystem::DropOverlay(Canvas* canvas) {
    auto it = std::find_if(overlays_.begin(), overlays_.end(),
                           [&](const Overlay& o) { return o.canvas == canvas; });
    if (it == overlays_.end())
        return;
    // Without a renderer there is nothing to unregister, but the entry is still erased.
    if (auto* renderer = scene_.GetSystem<Renderer>())
        renderer->RemoveOverlay(it->id);
    overlays_.erase(it);
}

} // namespace engine
