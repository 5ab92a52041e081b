#pragma once

#include "data/AnimationAsset.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace tintwell {

class BrushFactory;
class BrushesPaletteController;

// How the brushes palette is laid out, in reference pixels (1280 x 800).
struct BrushesPaletteLayout {
    // A column beside the page leaves the page the screen's whole height.
    engine::RectAxis axis = engine::RectAxis::Vertical;
    float itemSize = 92; // large enough for small fingers
    float spacing = 16;  // room for the selected item's grown size
    float padding = 12;
    // The item's first asset: played forward on selection and backward on deselection (the content's
    // BrushItemSelected).
    std::shared_ptr<const AnimationAsset> selectionAnimation;
};

// Lays the built palette's items out again: in one row or column, each `itemSize` square, `spacing`
// apart; items made later follow.
void ArrangeBrushesPalette(BrushesPaletteController& palette, engine::RectAxis axis, float itemSize,
                           float spacing);

// Builds the brushes palette over `parent`: a panel ("BrushesPalette", its mainPanel) with one row or
// column of brush buttons for `factory`'s catalogue, made when the palette starts, and the item
// template.
BrushesPaletteController& BuildBrushesPalette(engine::RectTransform& parent, BrushFactory& factory,
                                              const BrushesPaletteLayout& layout);

} // namespace tintwell
