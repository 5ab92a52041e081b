/*
 * Checks where layout groups place their children and which sizes they ask for. A test makes a
 * group with MakeGroup, adds children with Item or FlexibleItem, sets the options, runs one
 * LayoutPass by hand and reads the results through At. Y grows upwards and a rectangle's y is its
 * bottom edge, so a child's expected y is its top minus its height. The grid tests take their
 * options and expected corners from a table.
 */
#include "UIFixtures.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LayoutPass.h"
#include "engine/ui/layout/VerticalLayoutGroup.h"

#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// Rects in the group's space; the group is 400 x 200, centred on the origin: its left edge is at
// x = -200 and its top edge at y = 100.
class LayoutGroupTest : public RectFixture {
protected:
    // Call this before Item or FlexibleItem, which add their children to the group stored here.
    template <class Group>
    Group& MakeGroup(Vector2 size = {400, 200}) {
        group = &Root(size);
        return *group->GetObject().AddComponent<Group>();
    }
    RectTransform& Item(Vector2 size) {
        items.push_back(&Child(*group, "Item", size));
        return *items.back();
    }
    RectTransform& FlexibleItem(float preferredWidth, float flexibleWidth) {
        // The size of 1 x 1 differs from the values set on the LayoutElement, so a result can't
        // come from the item's own size by accident.
        RectTransform& item = Item({1, 1});
        auto* element = item.GetObject().AddComponent<LayoutElement>();
        element->preferredWidth = preferredWidth;
        element->flexibleWidth = flexibleWidth;
        element->preferredHeight = 30;
        return item;
    }
    // The index counts calls of Item, including children that the layout skips, and not places in
    // the group.
    Rect At(std::size_t i) const { return WorldBounds(*items[i]); }

    RectTransform* group = nullptr;
    std::vector<RectTransform*> items;
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenLeftToRightWithPaddingAndSpacing) {
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    // Padding is given as left, right, top, bottom, so this leaves 10 on the left and 20 at the
    // top.
    row.padding = {10, 0, 20, 0};
    row.spacing = 5;
    Item({50, 40});
    Item({80, 60});
    Item({30, 20});

    LayoutPass::Run(*group);

    // The top edge is 100 - 20 = 80, and a height of 40 puts the bottom at 40. The next child
    // starts at -190 + 50 + 5 = -135.
    EXPECT_TRUE(RectNear(At(0), {-190, 40, 50, 40}));
    EXPECT_TRUE(RectNear(At(1), {-135, 20, 80, 60}));
    EXPECT_TRUE(RectNear(At(2), {-50, 60, 30, 20}));
    EXPECT_NEAR(row.PreferredSize(RectAxis::Horizontal), 10 + 50 + 5 + 80 + 5 + 30, 1e-4);
    // Across the row only the tallest child counts, plus the padding.
    EXPECT_NEAR(row.PreferredSize(RectAxis::Vertical), 20 + 60, 1e-4);
}

TEST_F(LayoutGroupTest, ChildAlignmentCentresTheRunAndEachChildInItsCell) {
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    row.childAlignment = TextAnchor::MiddleCenter;
    row.spacing = 10;
    Item({100, 40});
    Item({100, 80});

    LayoutPass::Run(*group);

    // The run is 100 + 10 + 100 = 210 wide, so it starts at -105. Each child is centred on y = 0
    // by its own height, giving -20 and -40.
    EXPECT_TRUE(RectNear(At(0), {-105, -20, 100, 40}));
    EXPECT_TRUE(RectNear(At(1), {5, -40, 100, 80}));
}

TEST_F(LayoutGroupTest, ControlledWidthsShareTheSurplusByFlexibleSize) {
    auto& row = MakeGroup<HorizontalLayoutGroup>();
    row.childControlWidth = true;
    row.childControlHeight = true;
    FlexibleItem(100, 1);
    FlexibleItem(50, 3);
    FlexibleItem(50, 0);

    LayoutPass::Run(*group);

    // 200 spare units: a quarter to the first item, three quarters to the second.
    EXPECT_NEAR(At(0).width, 150, 1e-3);
    EXPECT_NEAR(At(1).width, 200, 1e-3);
    EXPECT_NEAR(At(2).width, 50, 1e-3);
    // Widths of 150 and 200 come before it, counted from -200. It ends at 200, so the surplus is
    // used up exactly.
    EXPECT_NEAR(At(2).x, 150, 1e-3);
    // The controlled height is the preferred 30, not the group's full 200.
    EXPECT_NEAR(At(0).height, 30, 1e-3);
}

TEST_F(LayoutGroupTest, ForceExpandStretchesControlledChildrenAcrossTheOtherAxis) {
    auto& column = MakeGroup<VerticalLayoutGroup>();
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    column.padding = {10, 10, 0, 0};
    Item({50, 40});

    LayoutPass::Run(*group);

    // The width is 400 - 10 - 10 = 380. The height isn't controlled, so the item keeps its 40.
    EXPECT_TRUE(RectNear(At(0), {-190, 60, 380, 40}));
}

TEST_F(LayoutGroupTest, IgnoredAndInactiveChildrenTakeNoPlace) {
    auto& column = MakeGroup<VerticalLayoutGroup>();
    Item({50, 40});
    Item({50, 40}).GetObject().AddComponent<LayoutElement>()->ignoreLayout = true;
    Item({50, 40}).GetObject().SetActive(false);
    Item({50, 40});

    LayoutPass::Run(*group);

    // The fourth item takes the second place, directly below the first, because the two between
    // them are skipped.
    EXPECT_NEAR(At(3).y, 100 - 40 - 40, 1e-3);
    EXPECT_NEAR(column.PreferredSize(RectAxis::Vertical), 80, 1e-3);
}

TEST_F(LayoutGroupTest, ContentSizeFitterGrowsAColumnToItsChildren) {
    auto& column = MakeGroup<VerticalLayoutGroup>({300, 10});
    column.padding = {0, 0, 5, 15};
    column.spacing = 10;
    auto* fitter = group->GetObject().AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // With the pivot on the top edge, that edge stays at y = 0 and the group grows downwards, from
    // a height of 10 to 250.
    group->SetPivot({0.5f, 1});
    for (int i = 0; i < 4; ++i)
        Item({100, 50});

    LayoutPass::Run(*group);

    EXPECT_NEAR(group->Size().y, 5 + 4 * 50 + 3 * 10 + 15, 1e-3);
    EXPECT_NEAR(group->Size().x, 300, 1e-3); // no horizontal fit
    // Three children with their gaps take 3 * 60 = 180 below the top padding of 5, so the last
    // one's bottom is at -235.
    EXPECT_TRUE(RectNear(At(3), {-150, -5 - 3 * 60 - 50, 100, 50}));
}

TEST_F(LayoutGroupTest, NestedGroupsSizeParentsFromTheirChildren) {
    auto& column = MakeGroup<VerticalLayoutGroup>({400, 400});
    column.childControlHeight = true;
    column.spacing = 0;
    RectTransform& row = Item({400, 1});
    auto* inner = row.GetObject().AddComponent<HorizontalLayoutGroup>();
    inner->padding = {0, 0, 5, 5};
    // Added to the row directly, so it isn't counted by At. Its 90 plus the padding of 5 + 5 makes
    // the row ask for 100, which the outer column must know before it can place the next item.
    Child(row, "Tall", {20, 90});
    RectTransform& below = Item({400, 1});
    below.GetObject().AddComponent<LayoutElement>()->preferredHeight = 10;

    LayoutPass::Run(*group);

    EXPECT_NEAR(At(0).height, 100, 1e-3);
    // The column is 400 high, so its top is at 200; the row takes 100 and this item 10, leaving
    // its bottom at 90.
    EXPECT_NEAR(At(1).y, 200 - 100 - 10, 1e-3);
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    std::vector<Vector2> expectedTopLeft; // each child's top-left corner, in the group's space
};

class GridLayout : public LayoutGroupTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayout, FillsCellsFromTheStartCorner) {
    const GridCase& c = GetParam();
    auto& grid = MakeGroup<GridLayoutGroup>({400, 200});
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    grid.padding = {10, 0, 10, 0};
    grid.constraint = c.constraint;
    // Counts columns or rows depending on the constraint. The Flexible case gets three columns in
    // spite of it: 3 * 100 + 2 * 10 = 320 fits in the 390 left by the padding, while four would
    // need 430.
    grid.constraintCount = 2;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    // The table's corners also set the number of children. Their size of 7 x 7 has to give way to
    // the cell size.
    for (std::size_t i = 0; i < c.expectedTopLeft.size(); ++i)
        Item({7, 7});

    LayoutPass::Run(*group);

    for (std::size_t i = 0; i < c.expectedTopLeft.size(); ++i) {
        Rect r = At(i);
        // The table holds top edges, so the cell height of 50 is taken off to get the rectangle's
        // y.
        EXPECT_TRUE(RectNear(r, {c.expectedTopLeft[i].x, c.expectedTopLeft[i].y - 50, 100, 50}))
            << "child " << i;
    }
}

using G = GridLayoutGroup;
// Columns start at -190 and repeat every 110; rows start at 90 and repeat every 55. With the lower
// right start corner the block of cells stays at the group's upper left, and only the filling
// order turns round, so the first child is at (-80, 35).
INSTANTIATE_TEST_SUITE_P(Cases, GridLayout,
                         ::testing::Values(GridCase{"TwoColumns",
                                                    G::Constraint::FixedColumnCount,
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Horizontal,
                                                    {{-190, 90}, {-80, 90}, {-190, 35}}},
                                           GridCase{"AsManyColumnsAsFit",
                                                    G::Constraint::Flexible,
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Horizontal,
                                                    {{-190, 90}, {-80, 90}, {30, 90}, {-190, 35}}},
                                           GridCase{"TwoRowsFilledDownFirst",
                                                    G::Constraint::FixedRowCount,
                                                    G::Corner::UpperLeft,
                                                    G::Axis::Vertical,
                                                    {{-190, 90}, {-190, 35}, {-80, 90}}},
                                           GridCase{"FromTheLowerRight",
                                                    G::Constraint::FixedColumnCount,
                                                    G::Corner::LowerRight,
                                                    G::Axis::Horizontal,
                                                    {{-80, 35}, {-190, 35}, {-80, 90}}}),
                         [](const auto& info) { return info.param.name; });

} // namespace
