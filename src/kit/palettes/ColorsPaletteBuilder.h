#pragma once

#include "data/AnimationAsset.h"

#include <memory>

namespace engine {
class RectTransform;
}

namespace tintwell {

class ColorsPaletteController;

// How the colours palette is laid out, in reference pixels (1280 x 800).
struct ColorsPaletteLayout {
    float itemSize = 88; // large enough for small fingers
    float spacing = 14;
    float padding = 14;
    int columns = 2;
    // The item's first asset, played on each selection (the content's ColorItemSelected).
    std::shared_ptr<const AnimationAsset> selectionAnimation;
};

// Builds the colours palette over `parent`: a panel ("ColorsPalette", its mainPanel) holding a
// vertical scroll view whose content is the palette's item root, and the colour item template with
// its circular and rectangular highlights. The palette stays empty until it is populated for a brush.
ColorsPaletteController& BuildColorsPalette(engine::RectTransform& parent, const ColorsPaletteLayout& layout);

} // namespace tintwell
