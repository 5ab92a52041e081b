#pragma once

#include "engine/ui/layout/LayoutGroup.h"

namespace engine {

// Children in cells of one size, filling rows (or columns) from a start corner. The number of columns
// follows the constraint: fixed, derived from a fixed number of rows, or as many as fit the width.
class GridLayoutGroup final : public ComponentOf<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal; // which way consecutive children go first
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInput(RectAxis axis) override;
    void SetLayout(RectAxis axis) override;
    bool LayoutPropertiesChanged() override {
        const bool own =
            watch_.Changed(cellSize, spacing, startCorner, startAxis, constraint, constraintCount);
        return LayoutGroup::LayoutPropertiesChanged() || own;
    }

private:
    struct Cells {
        int columns = 1, rows = 1;
    };
    Cells CellCounts(int childCount) const;
    void PlaceChildren(const std::vector<RectTransform*>& children);

    PropertyWatch<Vector2, Vector2, Corner, Axis, Constraint, int> watch_;
};

} // namespace engine
