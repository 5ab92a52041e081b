#pragma once

#include "data/AnimationAsset.h"
#include "engine/ui/RectTransform.h"

#include <memory>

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

// How the palette's items are arranged: scrolling along `axis` in `lines` columns (vertical) or rows
// (horizontal).
struct ColorsPaletteArrangement {
    engine::RectAxis axis = engine::RectAxis::Vertical;
    int lines = 2;
    float itemSize = 88;
    float spacing = 14;
    float padding = 14;
};

// How far the palette has scrolled along its items: 0 at the first, 1 at the last.
float ColorsPaletteTravel(const ColorsPaletteController& palette);
// Lays the palette out again, scrolled `travelled` along its items (ColorsPaletteTravel, read before its
// panel was moved or resized), so that the items in view stay in view when the column becomes a row.
void ArrangeColorsPalette(ColorsPaletteController& palette, const ColorsPaletteArrangement& arrangement,
                          float travelled);

// Builds the colours palette over `parent`: a panel ("ColorsPalette", its mainPanel) holding a
// vertical scroll view whose content is the palette's item root, and the colour item template with
// its circular and rectangular highlights. The palette stays empty until it is populated for a brush.
ColorsPaletteController& BuildColorsPalette(engine::RectTransform& parent, const ColorsPaletteLayout& layout);

} // namespace tintwell
