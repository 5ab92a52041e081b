/*
 * Works out how many columns and rows the children need and places them on a grid of equal cells.
 * The horizontal input asks for a width from the child count; once that width is set, the vertical
 * input derives the rows and asks for a height. SetLayout sizes the children in the horizontal
 * pass and leaves their positions to PlaceChildren in the vertical one, so the passes must run in
 * that order.
 */
#include "engine/ui/layout/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Rounds the quotient up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. The divisor must be
// at least 1, which the callers ensure by clamping.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}

// A run of n cells has only n - 1 gaps, so one gap is added to the room before dividing: 320 wide
// with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small tolerance keeps an exact fit
// from being rounded down, and the result is at least 1.
int FittingCells(float available, float cell, float gap) {
    // A step of zero or less can't be divided by; INT_MAX stands for "no limit" and callers must
    // cap it before doing arithmetic with it.
    if (cell + gap <= 0)
        return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((available + gap + 0.001f) / (cell + gap))));
}

} // namespace

void GridLayoutGroup::CalculateLayoutInput(RectAxis axis) {
    int count = static_cast<int>(RectChildren().size());
    int fixed = std::max(1, constraintCount);
    if (axis == RectAxis::Horizontal) {
        int minColumns = 1;
        int preferredColumns = 1;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = fixed;
        } else if (constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, fixed);
        } else {
            // Aims for a roughly square grid: 10 children prefer 4 columns, while the minimum
            // stays at 1 column.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        auto width = [&](int columns) {
            return padding.Horizontal() + (cellSize.x + spacing.x) * static_cast<float>(columns) - spacing.x;
        };
        SetLayoutInput(axis, width(minColumns), width(std::max(minColumns, preferredColumns)), -1);
        return;
    }
    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = CeilDiv(count, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
    } else {
        // Reads the width that the horizontal pass has already settled, so a narrower grid asks
        // for more rows here.
        int columns = FittingCells(GetRectTransform().Size().x - padding.Horizontal(), cellSize.x, spacing.x);
        rows = columns == INT_MAX ? 1 : CeilDiv(count, columns);
    }
    float height = padding.Vertical() + (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInput(axis, height, height, -1);
}

GridLayoutGroup::Cells GridLayoutGroup::CellCounts(int childCount) const {
    Cells cells;
    int fixed = std::max(1, constraintCount);
    Vector2 size = GetRectTransform().Size();
    if (constraint == Constraint::FixedColumnCount) {
        cells.columns = fixed;
        if (childCount > fixed)
            cells.rows = CeilDiv(childCount, fixed);
    } else if (constraint == Constraint::FixedRowCount) {
        cells.rows = fixed;
        if (childCount > fixed)
            cells.columns = CeilDiv(childCount, fixed);
    } else {
        cells.columns = FittingCells(size.x - padding.Horizontal(), cellSize.x, spacing.x);
        cells.rows = FittingCells(size.y - padding.Vertical(), cellSize.y, spacing.y);
    }
    return cells;
}

void GridLayoutGroup::SetLayout(RectAxis axis) {
    std::vector<RectTransform*> children = RectChildren();
    // Sizes first; the positions need the width, which is settled when the vertical pass comes.
    if (axis == RectAxis::Horizontal) {
        for (RectTransform* child : children) {
            SetChildAlongAxis(*child, RectAxis::Horizontal, 0, cellSize.x);
            SetChildAlongAxis(*child, RectAxis::Vertical, 0, cellSize.y);
        }
        return;
    }
    PlaceChildren(children);
}

void GridLayoutGroup::PlaceChildren(const std::vector<RectTransform*>& children) {
    int count = static_cast<int>(children.size());
    if (count == 0)
        return;
    Cells cells = CellCounts(count);
    int perMainAxis = 0;
    int actualColumns = 0;
    int actualRows = 0;
    if (startAxis == Axis::Horizontal) {
        // The number of children placed before wrapping. Capping it at the count also tames
        // INT_MAX, and as the count isn't zero here, it is a valid divisor below.
        perMainAxis = std::min(cells.columns, count);
        actualColumns = std::clamp(cells.columns, 1, count);
        actualRows = std::clamp(cells.rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = std::min(cells.rows, count);
        actualRows = std::clamp(cells.rows, 1, count);
        actualColumns = std::clamp(cells.columns, 1, CeilDiv(count, perMainAxis));
    }
    // The space taken by the cells in use, not by all that would fit, so that alignment moves the
    // visible block. With 5 children, 3 columns and cells of 100 spaced by 10, it is 320 by 210.
    Vector2 required{
        static_cast<float>(actualColumns) * cellSize.x + static_cast<float>(actualColumns - 1) * spacing.x,
        static_cast<float>(actualRows) * cellSize.y + static_cast<float>(actualRows - 1) * spacing.y};
    float startX = StartOffset(RectAxis::Horizontal, required.x);
    float startY = StartOffset(RectAxis::Vertical, required.y);
    bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int column = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index for a right-hand start: with 3 columns, the first child goes to column
        // 2.
        if (fromRight)
            column = actualColumns - 1 - column;
        if (fromBottom)
            row = actualRows - 1 - row;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, RectAxis::Horizontal,
                          startX + (cellSize.x + spacing.x) * static_cast<float>(column), cellSize.x);
        SetChildAlongAxis(child, RectAxis::Vertical,
                          startY + (cellSize.y + spacing.y) * static_cast<float>(row), cellSize.y);
    }
}

} // namespace engine
