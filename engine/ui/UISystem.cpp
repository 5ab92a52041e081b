#include "engine/ui/UISystem.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutPass.h"

#include <algorithm>
#include <memory>

namespace engine {

UISystem::UISystem(Scene& scene) : scene_(scene) {
    scene.AddFrameHook(FramePhase::Layout, [this] { Layout(); });
}

UISystem::~UISystem() = default;

UISystem& UISystem::Get(Scene& scene) {
    if (auto* system = scene.GetSystem<UISystem>())
        return *system;
    return scene.AddSystem(std::make_unique<UISystem>(scene));
}

void UISystem::Add(Canvas* canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end())
        return;
    canvases_.push_back(canvas);
    canvas->Fit(screenSize_);
}

void UISystem::Remove(Canvas* canvas) {
    std::erase(canvases_, canvas);
}

std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_)
        if (!canvas->IsDestroyed() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

Vector2 UISystem::ScreenSize() const {
    return screenSize_;
}

void UISystem::SetScreenSize(Vector2 size) {
    screenSize_ = size;
}

void UISystem::Layout() {
    for (Canvas* canvas : RootCanvases()) {
        canvas->Fit(ScreenSize());
        LayoutPass::Run(canvas->Rect());
    }
}

} // namespace engine
