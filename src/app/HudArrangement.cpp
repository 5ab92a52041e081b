#include "app/HudArrangement.h"

#include "app/AppTheme.h"

#include <algorithm>

namespace tintwell {

namespace {

using AppTheme::Margin;
constexpr float ToolSize = AppTheme::ToolButtonSize;
// The palettes sit inside their cards, clear of the rounded corners: PaletteInsetAcross on the long
// sides, half the corner radius at the ends.
constexpr float InsetAcross = HudArrangement::PaletteInsetAcross;
constexpr float InsetAlong = HudArrangement::PaletteInsetAlong;
constexpr float BrushItemSize = 84;
constexpr float BrushSpacing = HudArrangement::BrushSpacing;
constexpr float BrushPadding = 12;
constexpr float BrushCardThickness = 140;
constexpr float ColorItemSize = 80;
constexpr float ColorSpacing = 12;

// The brush items' size for `length` of card: at most the full size, smaller when they would not fit.
float BrushItemsFitting(float length, int count) {
    const auto n = static_cast<float>(std::max(1, count));
    const float room = length - 2 * InsetAlong - 2 * BrushPadding - (n - 1) * BrushSpacing;
    return std::clamp(room / n, 1.0f, BrushItemSize);
}

// Across a colours card of `lines` columns (or rows), with the palette's insets on both sides.
float ColorCardThickness(int lines) {
    const auto n = static_cast<float>(lines);
    return n * ColorItemSize + (n - 1) * ColorSpacing + 2 * ColorSpacing + 2 * InsetAcross;
}

constexpr float LinkSize = HudArrangement::LinkSize;

// A link button centred halfway between two tool buttons.
engine::Rect Between(const engine::Rect& a, const engine::Rect& b) {
    const engine::Vector2 centre = (a.Center() + b.Center()) * 0.5f;
    return {centre.x - LinkSize / 2, centre.y - LinkSize / 2, LinkSize, LinkSize};
}

HudArrangement Landscape(const LayoutFrame& frame, int brushCount, bool withLinks) {
    const engine::Rect& s = frame.safe;
    const float height = s.height - 2 * Margin;
    const float brushesRight = s.x + Margin + BrushCardThickness;
    // On a wide screen the tools have a column of their own beside two columns of colours; on a
    // squarer one they share the colours' column, to leave the page a room about as wide as it is high.
    const float wide =
        s.xMax() - (Margin + ColorCardThickness(2) + Margin + ToolSize + Margin) - brushesRight;
    const float shared = s.xMax() - (Margin + ColorCardThickness(2) + Margin) - brushesRight;
    const bool ownColumn = wide >= 0.9f * s.height;
    const int lines = ownColumn || shared >= 0.95f * s.height ? 2 : 1;
    const float colorsWidth = ColorCardThickness(lines);
    const float colorsX = s.xMax() - Margin - colorsWidth;

    HudArrangement a;
    // Replay under the brushes, centred on their column.
    a.replay = {s.x + Margin + (BrushCardThickness - ToolSize) / 2, s.y + Margin, ToolSize, ToolSize};
    const float brushesY = a.replay.yMax() + Margin;
    a.brushesCard = {s.x + Margin, brushesY, BrushCardThickness, s.yMax() - Margin - brushesY};
    a.brushesAxis = engine::RectAxis::Vertical;
    a.brushItemSize = BrushItemsFitting(a.brushesCard.height, brushCount);
    a.colors = {engine::RectAxis::Vertical, lines, ColorItemSize, ColorSpacing, ColorSpacing};
    if (ownColumn) {
        // Done at the top, Undo in the middle, Clean at the bottom.
        const float toolsX = colorsX - Margin - ToolSize;
        a.done = {toolsX, s.yMax() - Margin - ToolSize, ToolSize, ToolSize};
        a.undo = {toolsX, s.y + (s.height - ToolSize) / 2, ToolSize, ToolSize};
        a.clean = {toolsX, s.y + Margin, ToolSize, ToolSize};
        a.magicWand = {colorsX + (colorsWidth - LinkSize) / 2, s.yMax() - Margin - LinkSize, LinkSize,
                       LinkSize};
        a.colorsCard = {colorsX, s.y + Margin, colorsWidth, height - LinkSize - Margin};
        a.drawingArea = {brushesRight, s.y, toolsX - brushesRight, s.height};
        a.rateUs = Between(a.done, a.undo);
        a.crossPromo = Between(a.undo, a.clean);
        return a;
    }
    // Done at the top of the colours' column, Undo and Clean at its bottom, the colours between.
    const float toolsX = colorsX + (colorsWidth - ToolSize) / 2;
    a.done = {toolsX, s.yMax() - Margin - ToolSize, ToolSize, ToolSize};
    a.clean = {toolsX, s.y + Margin, ToolSize, ToolSize};
    a.undo = {toolsX, a.clean.yMax() + Margin, ToolSize, ToolSize};
    const float linksX = colorsX + (colorsWidth - LinkSize) / 2;
    a.rateUs = {linksX, a.done.y - Margin - LinkSize, LinkSize, LinkSize};
    a.crossPromo = {linksX, a.undo.yMax() + Margin, LinkSize, LinkSize};
    const float colorsY = (withLinks ? a.crossPromo : a.undo).yMax() + Margin;
    const float colorsTop = (withLinks ? a.rateUs : a.done).y - Margin;
    a.colorsCard = {colorsX, colorsY, colorsWidth, colorsTop - colorsY};
    // The column has no room left: the wand goes beside Replay, below the page, whose room is wider
    // than it is tall here.
    a.magicWand = {brushesRight + Margin, s.y + Margin, LinkSize, LinkSize};
    const float pageBottom = a.magicWand.yMax();
    a.drawingArea = {brushesRight, pageBottom, colorsX - brushesRight, s.yMax() - pageBottom};
    return a;
}

HudArrangement Portrait(const LayoutFrame& frame, int brushCount) {
    const engine::Rect& s = frame.safe;
    const float width = s.width - 2 * Margin;
    const float toolsY = s.yMax() - Margin - ToolSize;
    const float brushesHeight = BrushCardThickness;
    auto roomHeight = [&](int lines) {
        return toolsY - (s.y + 2 * Margin + ColorCardThickness(lines) + Margin + brushesHeight);
    };
    // Two rows of colours while the page keeps a room a little higher than it is wide.
    const int lines = roomHeight(2) >= 1.1f * s.width ? 2 : 1;

    HudArrangement a;
    a.colorsCard = {s.x + Margin, s.y + Margin, width - LinkSize - Margin, ColorCardThickness(lines)};
    a.magicWand = {s.xMax() - Margin - LinkSize, a.colorsCard.y + (a.colorsCard.height - LinkSize) / 2,
                   LinkSize, LinkSize};
    // Replay at the end of the brushes' row.
    a.brushesCard = {s.x + Margin, a.colorsCard.yMax() + Margin, width - ToolSize - Margin, brushesHeight};
    a.replay = {s.xMax() - Margin - ToolSize, a.brushesCard.y + (brushesHeight - ToolSize) / 2, ToolSize,
                ToolSize};
    a.undo = {s.x + Margin, toolsY, ToolSize, ToolSize};
    a.clean = {s.x + (s.width - ToolSize) / 2, toolsY, ToolSize, ToolSize};
    a.done = {s.xMax() - Margin - ToolSize, toolsY, ToolSize, ToolSize};
    a.crossPromo = Between(a.undo, a.clean);
    a.rateUs = Between(a.clean, a.done);
    const float roomBottom = a.brushesCard.yMax();
    a.drawingArea = {s.x, roomBottom, s.width, toolsY - roomBottom};
    a.brushesAxis = engine::RectAxis::Horizontal;
    a.brushItemSize = BrushItemsFitting(a.brushesCard.width, brushCount);
    a.colors = {engine::RectAxis::Horizontal, lines, ColorItemSize, ColorSpacing, ColorSpacing};
    return a;
}

} // namespace

HudArrangement HudArrangement::For(const LayoutFrame& frame, int brushCount, bool withLinks) {
    HudArrangement a =
        frame.Portrait() ? Portrait(frame, brushCount) : Landscape(frame, brushCount, withLinks);
    a.zoomFit = {a.drawingArea.x + Margin, a.drawingArea.yMax() - Margin - LinkSize, LinkSize, LinkSize};
    for (engine::Rect* box : {&a.brushesCard, &a.colorsCard, &a.done, &a.undo, &a.clean, &a.drawingArea,
                              &a.rateUs, &a.crossPromo, &a.replay, &a.zoomFit, &a.magicWand})
        *box = frame.Handed(*box);
    return a;
}

} // namespace tintwell
