#pragma once

#include "app/AppTheme.h"
#include "engine/gfx/TextureBase.h"

namespace tintwell::e2e {

// Where things are on the 1280 x 800 screen of the headless runs (pixels from the top-left).

// Inside the room beside the palettes, where the page is.
constexpr engine::RectInt PageArea{180, 10, 700, 780};

// The gallery's tile at `index` (row by row), inset from its edges so that frames and shadows stay out.
// The tiles' view keeps the back button's column free on both sides, and its rows start at its top.
inline engine::RectInt TileArea(int index) {
    using namespace AppTheme;
    constexpr float side = Margin * 2 + BackButtonSize;
    constexpr float viewWidth = ReferenceResolution.x - 2 * side;
    constexpr int columns = static_cast<int>((viewWidth + TileSpacing) / (TileWidth + TileSpacing));
    constexpr float rowWidth = columns * TileWidth + (columns - 1) * TileSpacing;
    const float left = side + (viewWidth - rowWidth) / 2 + (index % columns) * (TileWidth + TileSpacing);
    const float top = 2 * Margin + (index / columns) * (TileHeight + TileSpacing);
    constexpr int inset = 30;
    return {static_cast<int>(left) + inset, static_cast<int>(top) + inset,
            static_cast<int>(TileWidth) - 2 * inset, static_cast<int>(TileHeight) - 2 * inset};
}

} // namespace tintwell::e2e
