#pragma once

#include "app/ShapeSprites.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
class UIImage;
} // namespace engine

namespace tintwell {

// Keeps a card's rounded picture and soft shadow drawn at the card's size, so that a card that the
// layout resizes (a palette's column becoming a row) keeps round corners and a shadow that fits. It
// holds only the two pictures of its current size.
class RoundedCard : public engine::ComponentOf<RoundedCard> {
public:
    engine::Handle<engine::UIImage> face;
    engine::Handle<engine::UIImage> shadow;
    float radius = 0;
    float blur = 0;

    // Draws the pictures anew when the card's size changed since they were drawn.
    void Fit();

protected:
    void Update() override { Fit(); }

private:
    ShapeSprites own;
    engine::Handle<engine::RectTransform> rect;
    engine::Vector2 drawnSize{-1, -1};
};

} // namespace tintwell
