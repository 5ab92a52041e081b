#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "kit/layout/AdaptiveLayout.h"
#include "kit/palettes/ColorsPaletteBuilder.h"

namespace tintwell {

// Where the painting screen's controls go for one frame, in canvas units from the canvas's
// bottom-left. Landscape: the brushes in a column at one side; at the other the colours and a column
// of Done, Undo and Clean (on a squarer screen Done above the colours and Undo and Clean below them, in
// one column); the page between; Replay below the brushes; the magic wand at the head of the colours
// (on the squarer screen beside Replay, below the page).
// Portrait: Undo, Clean and Done along the top, the brushes (Replay at their end) and the colours (the
// wand at their end) in rows along the bottom, the page between. The zoom's fit button sits in the
// room's top corner on the brushes' side.
// Left-handed, it is mirrored.
struct HudArrangement {
    static constexpr float PaletteInsetAcross = 10;
    static constexpr float PaletteInsetAlong = 16;
    static constexpr float BrushSpacing = 14;

    engine::Rect brushesCard, colorsCard, done, undo, clean, replay, magicWand;
    // The rate-us and cross-promotion buttons, when the screen has them: between Done and Undo and
    // between Undo and Clean (sharing the colours' column, above and below the colours).
    engine::Rect rateUs, crossPromo;
    engine::Rect drawingArea; // the room for the page
    engine::Rect zoomFit;     // at the room's top corner by the brushes, over the page
    engine::RectAxis brushesAxis = engine::RectAxis::Vertical;
    float brushItemSize = 0;
    ColorsPaletteArrangement colors;

    static constexpr float LinkSize = 88;

    static HudArrangement For(const LayoutFrame& frame, int brushCount, bool withLinks = false);
};

} // namespace tintwell
