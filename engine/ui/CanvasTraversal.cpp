#include "engine/ui/CanvasTraversal.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

namespace {

std::optional<RectInt> MaskClip(const RectTransform& rect) {
    std::optional<Rect> screen = rect.ScreenRect();
    if (!screen)
        return RectInt{};
    int x0 = static_cast<int>(std::floor(screen->x));
    int y0 = static_cast<int>(std::floor(screen->y));
    int x1 = static_cast<int>(std::ceil(screen->xMax()));
    int y1 = static_cast<int>(std::ceil(screen->yMax()));
    return RectInt{x0, y0, x1 - x0, y1 - y0};
}

void Walk(const Object& object, std::optional<RectInt> clip, int& depth,
          const CanvasTraversal::Visitor& visit) {
    if (object.IsDestroyed() || !object.ActiveSelf())
        return;
    for (auto& component : object.Components())
        if (auto* graphic = dynamic_cast<const Graphic*>(component.get());
            graphic && component->Enabled() && !component->IsDestroyed())
            visit(*graphic, clip, depth++);
    auto* mask = object.GetComponent<RectMask2D>();
    if (mask && mask->Enabled()) {
        std::optional<RectInt> own = MaskClip(RectTransform::Of(const_cast<Object&>(object)));
        clip = clip ? RectInt::Intersect(*clip, *own) : own;
        if (clip->Empty())
            return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        Walk(*object.Child(i), clip, depth, visit);
}

} // namespace

void CanvasTraversal::ForEachGraphic(const Canvas& canvas, const Visitor& visit) {
    const Object& root = canvas.GetObject();
    if (!root.ActiveInHierarchy())
        return;
    int depth = 0;
    Walk(root, std::nullopt, depth, visit);
}

} // namespace engine
