#include "engine/ui/Graphic.h"

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::Rect() const {
    return RectTransform::Of(GetObject());
}

bool Graphic::IsHit(Vector2 localPoint) const {
    return Rect().GetRect().Contains(localPoint);
}

} // namespace engine
