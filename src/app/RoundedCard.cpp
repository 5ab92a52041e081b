/*
 * Compares the card's size with the last drawn one on each update and redraws its pictures only
 * when they differ.
 */
#include "app/RoundedCard.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

#include <cmath>

namespace tintwell {

void RoundedCard::Fit() {
    if (!rect)
        rect = engine::RectTransform::Find(&GetObject());
    const engine::RectTransform* card = rect.Get();
    if (!card)
        return;
    const engine::Vector2 size = card->Size();
    // A card smaller than one unit keeps its old pictures, and changing only the radius or blur
    // redraws nothing.
    if (size == drawnSize || size.x < 1 || size.y < 1)
        return;
    drawnSize = size;
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    own = ShapeSprites{};
    if (engine::UIImage* picture = face.Get())
        picture->sprite = own.RoundedRect(w, h, radius);
    if (engine::UIImage* soft = shadow.Get())
        soft->sprite = own.Shadow(w, h, radius, blur);
}

} // namespace tintwell
