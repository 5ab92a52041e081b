#pragma once

#include "engine/gfx/Sprite.h"

#include <memory>

namespace tintwell {

// The selection marks of palette items, drawn in code so that they need no authored pictures: white
// shapes with soft edges, tinted by the image that shows them. Both fill their whole texture, so they
// stretch over an item's rect.
class HighlightSprites {
public:
    // A ring whose outer edge touches the texture's sides; `thickness` is a fraction of its radius.
    static std::shared_ptr<engine::Sprite> Ring(int size, float thickness);
    // A square frame with rounded corners; `thickness` and `cornerRadius` are fractions of half the side.
    static std::shared_ptr<engine::Sprite> Frame(int size, float thickness, float cornerRadius);
};

} // namespace tintwell
