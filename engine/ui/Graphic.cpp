/*
 * Supplies what graphics share: their rect, the scale of their root canvas, and a default hit test
 * that accepts the whole rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(GetObject());
}

float Graphic::PixelsPerUnit() const {
    Canvas* canvas = GetRectTransform().RootCanvas();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

bool Graphic::IsHit(Vector2 localPoint) const {
    return GetRectTransform().GetRect().Contains(localPoint);
}

} // namespace engine
