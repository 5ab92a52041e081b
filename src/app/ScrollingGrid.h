#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class GridLayoutGroup;
class Object;
class RectTransform;
class ScrollRect;
} // namespace engine

namespace tintwell {

// A view that clips and scrolls vertically a grid of equal cells, filled from its top: the gallery's
// tiles, the grown-ups' own pages. The caller places the view and adds the cells to `content`.
struct ScrollingGrid {
    engine::RectTransform& view;
    engine::RectTransform& content;
    engine::GridLayoutGroup& grid;
    engine::ScrollRect& scroll;
};

// The view takes drags also between the cells, and starts with its first row whole at the top.
ScrollingGrid BuildScrollingGrid(engine::Object& parent, std::string name, engine::Vector2 cellSize,
                                 engine::Vector2 spacing);

// Keeps `card` of `size` in the middle of the safe area, shrunk (never grown) to fit a narrow or short
// screen, its own layout kept.
void KeepCardInSafeArea(engine::Object& panel, engine::RectTransform& card, engine::Vector2 size);

} // namespace tintwell
