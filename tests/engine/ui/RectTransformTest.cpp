/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle, and what
 * reads back from it. A root comes out centred on the origin, so a 400 x 200 parent reaches from
 * (-200, -100) to (200, 100), and the expected numbers are worked out from those edges. One suite
 * runs a table of placements, and single tests then resize the parent, write to the transform or
 * copy the rect elsewhere and compare world bounds again. The last suite looks at the anchors
 * alone.
 */
#include "engine/ui/RectTransform.h"

#include "UIFixtures.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Where the anchors meet, sizeDelta is the size itself; where they are apart, it is added to the
// span between them. StretchedWithInset is 400 - 20 = 380 wide and 200 - 20 = 180 high.
struct PlacementCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected; // in the parent's space, whose rect is {-200, -100, 400 x 200}
};

// WithParamInterface adds only the parameter. RectFixture already brings in the GoogleTest base
// class, and TestWithParam would bring in a second one.
class RectPlacement : public RectFixture, public ::testing::WithParamInterface<PlacementCase> {};

// anchoredPosition runs from the anchor to the rect's pivot. In TopRightCorner the anchor is (200,
// 100) and the pivot lands on (190, 80), so a 50 x 50 rect with its pivot at the top right starts
// at (140, 30).
TEST_P(RectPlacement, PlacesTheRectInItsParent) {
    const PlacementCase& c = GetParam();
    RectTransform& parent = Root({400, 200});
    RectTransform& child = Child(parent, "Child");
    child.SetAnchors(c.anchorMin, c.anchorMax);
    child.SetPivot(c.pivot);
    child.SetSizeDelta(c.sizeDelta);
    child.SetAnchoredPosition(c.anchoredPosition);
    EXPECT_TRUE(RectNear(WorldBounds(child), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{
            "Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        PlacementCase{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
        PlacementCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 50}, {140, 30, 50, 50}},
        PlacementCase{"PivotMovesTheRectNotTheAnchor",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {1, 0},
                      {0, 0},
                      {100, 50},
                      {-100, 0, 100, 50}},
        PlacementCase{
            "StretchedWithInset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {-190, -90, 380, 180}},
        PlacementCase{"StretchedAcrossOnly",
                      {0, 0.5f},
                      {1, 0.5f},
                      {0.5f, 0.5f},
                      {0, 10},
                      {-20, 40},
                      {-190, -10, 380, 40}},
        PlacementCase{
            "StretchedWithOffsetPivot", {0, 0}, {1, 1}, {0, 1}, {5, -5}, {0, 0}, {-195, -105, 400, 200}}),
    [](const auto& info) { return info.param.name; });

class RectTransformTest : public RectFixture {};

// Each offset is a corner less its own anchor. The lower corner is (-200 + 10, -100 + 20) = (-190,
// -80) and the upper one (200 - 30, 100 - 40) = (170, 60), which makes 360 x 140.
TEST_F(RectTransformTest, OffsetsDescribeTheCornersAgainstTheAnchors) {
    RectTransform& parent = Root({400, 200});
    RectTransform& child = Child(parent, "Child");
    child.SetAnchors({0, 0}, {1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_TRUE(RectNear(WorldBounds(child), {-190, -80, 360, 140}));
    EXPECT_EQ(child.OffsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(child.OffsetMax(), (Vector2{-30, -40}));
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentIsResized) {
    RectTransform& parent = Root({400, 200});
    RectTransform& inset = Child(parent, "Inset");
    inset.SetAnchors({0, 0}, {1, 1});
    inset.SetSizeDelta({-20, -20});
    RectTransform& corner = Child(inset, "Corner", {10, 10});
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});

    // Nothing below the parent is touched after this. Inset becomes 580 x 280 with its top-right
    // corner at (290, 140), and Corner, pinned there by anchor and pivot, starts at (280, 130).
    parent.SetSizeDelta({600, 300});

    EXPECT_TRUE(RectNear(WorldBounds(inset), {-290, -140, 580, 280}));
    EXPECT_TRUE(RectNear(WorldBounds(corner), {280, 130, 10, 10}));
    EXPECT_EQ(corner.AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(RectTransformTest, WorldCornersFollowTheTransformsRotationAndScale) {
    RectTransform& parent = Root({400, 200});
    RectTransform& child = Child(parent, "Child", {100, 50});
    child.SetAnchoredPosition({100, 0});
    child.GetTransform().SetLocalEulerAngles({0, 0, 90});
    child.GetTransform().SetLocalScale({2, 2, 1});

    RectCorners corners = child.GetWorldCorners();
    // Rotated a quarter turn anticlockwise: the bottom-left corner (-50, -25) goes to (25, -50), doubled.
    Vector3 bottomLeft = corners[static_cast<int>(RectCorner::BottomLeft)];
    EXPECT_NEAR(bottomLeft.x, 100 + 50, 1e-3);
    EXPECT_NEAR(bottomLeft.y, -100, 1e-3);
    // The quarter turn swaps the sides: 100 x 50 doubled is 200 x 100, which now stands 100 wide
    // and 200 high around (100, 0).
    EXPECT_TRUE(RectNear(WorldBounds(child), {50, -100, 100, 200}, 1e-3f));
}

TEST_F(RectTransformTest, AWriteToTheTransformBecomesTheAnchoredPosition) {
    RectTransform& parent = Root({400, 200});
    RectTransform& child = Child(parent, "Child");
    child.SetAnchors({0, 0}, {0, 0});
    child.SetPivot({0, 0});

    child.GetTransform().SetPosition({-150, -60, 0});
    // The anchor is the parent's bottom-left corner, (-200, -100), so the pivot at (-150, -60) is
    // (50, 40) away from it.
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{50, 40}));

    child.SetPosition({0, 0, 0});
    EXPECT_EQ(child.AnchoredPosition(), (Vector2{200, 100}));
    EXPECT_TRUE(RectNear(WorldBounds(child), {0, 0, 100, 100}));
}

TEST_F(RectTransformTest, ACopyUnderAnotherParentKeepsItsAnchoring) {
    RectTransform& small = Root({200, 100});
    RectTransform& panel = Child(small, "Panel");
    panel.StretchOverParent();
    panel.SetPivot({0, 0}); // so that its local position differs from parent to parent
    RectTransform& big = Root({800, 600});
    big.SetAnchoredPosition({1000, 0});

    // The copy must be laid out again from its anchors. Big reaches from 1000 - 400 = 600 across
    // and from -300 up, and the copy fills it; the panel's local position under Small, (-100,
    // -50), would put its corner at (900, -50).
    Object* copy = scene.Instantiate(panel.GetObject(), &big.GetObject());

    EXPECT_TRUE(RectNear(WorldBounds(*RectTransform::Find(copy)), {600, -300, 800, 600}));
}

// Each call settles one axis and must leave the other as it was. Across, the rect starts at 200 -
// 20 - 60 = 120; upwards, at 100 - 10 - 40 = 50.
TEST_F(RectTransformTest, EdgeInsetsAnchorTheRectToThatEdge) {
    RectTransform& parent = Root({400, 200});
    RectTransform& child = Child(parent, "Child");
    child.SetPivot({0.5f, 0.5f});
    child.SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 40);
    child.SetInsetAndSizeFromParentEdge(RectEdge::Right, 20, 60);
    EXPECT_TRUE(RectNear(WorldBounds(child), {120, 50, 60, 40}));
}

// The anchors need not be exact: 1e-6 off still counts as stretching, while 0.001 short does not.
// Both axes have to span the parent.
struct StretchCase {
    const char* name;
    Vector2 anchorMin, anchorMax;
    bool stretches;
};

class StretchTest : public RectFixture, public ::testing::WithParamInterface<StretchCase> {};

TEST_P(StretchTest, TellsWhetherTheAnchorsSpanTheParent) {
    RectTransform& child = Child(Root({400, 200}), "Child");
    child.SetAnchors(GetParam().anchorMin, GetParam().anchorMax);
    child.SetSizeDelta({-10, -10}); // offsets do not matter
    EXPECT_EQ(child.StretchesOverParent(), GetParam().stretches);
}

INSTANTIATE_TEST_SUITE_P(Cases, StretchTest,
                         ::testing::Values(StretchCase{"Exact", {0, 0}, {1, 1}, true},
                                           StretchCase{"WithinTolerance", {0, 1e-6f}, {1, 1}, true},
                                           StretchCase{"SlightlyShort", {0, 0}, {1, 0.999f}, false},
                                           StretchCase{"Centred", {0.5f, 0.5f}, {0.5f, 0.5f}, false},
                                           StretchCase{"AcrossOnly", {0, 0.5f}, {1, 0.5f}, false}),
                         [](const auto& info) { return info.param.name; });

} // namespace
