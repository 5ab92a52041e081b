/*
 * Draws small pixel masks as text, puts them on colliders in a real scene and checks which world
 * points and which other colliders they hit. MaskOf turns the text into a mask, Make hangs it on a
 * new object with a pivot and a pixels-per-unit scale, and Overlapping runs the overlap query and
 * returns object names to compare. Expected positions follow one chain: pixel minus pivot, divided
 * by pixels per unit, then the object's transform and its parent's.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include "engine/core/Scene.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/physics2d/Physics2D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Rows from the top as drawn; 'X' is solid.
AlphaMask MaskOf(std::vector<std::string> rowsTopDown) {
    // The width comes from the first row, so the list must not be empty and no row may be shorter
    // than the first.
    int h = static_cast<int>(rowsTopDown.size()), w = static_cast<int>(rowsTopDown[0].size());
    AlphaMask mask(w, h);
    // Mask row 0 is the bottom one, so y reads string h - 1 - y: with three rows, y = 0 takes the
    // third string.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            mask.Set(x, y,
                     rowsTopDown[static_cast<std::size_t>(h - 1 - y)][static_cast<std::size_t>(x)] == 'X');
    return mask;
}

// From the bottom, y = 0 is "XXX.", y = 1 is "X.XX" and y = 2 is "X..X". It has no symmetry, so a
// flipped or mirrored mask fails the checks.
const std::vector<std::string> Glyph = {
    "X..X",
    "X.XX",
    "XXX.",
};

class ColliderTest : public ::testing::Test {
protected:
    PolygonCollider2D* Make(const char* name, const AlphaMask& mask, Vector2 pivot, float ppu,
                            Object* parent = nullptr) {
        Object* o = scene.CreateObject(name, parent);
        auto* c = o->AddComponent<PolygonCollider2D>();
        c->SetShape(ColliderShape(mask, pivot, ppu));
        return c;
    }
    // Names keep the order in which the query reported them, so a test can check order as well as
    // membership.
    std::vector<std::string> Overlapping(const PolygonCollider2D& c) {
        std::vector<PolygonCollider2D*> found;
        int count = Physics2D::OverlapCollider(c, found);
        EXPECT_EQ(count, static_cast<int>(found.size()));
        std::vector<std::string> names;
        for (auto* f : found)
            names.push_back(f->GetObject().Name());
        return names;
    }

    Scene scene;
};

TEST_F(ColliderTest, PointsAreInsideExactlyOnTheSolidPixels) {
    AlphaMask mask = MaskOf(Glyph);
    auto* c = Make("Glyph", mask, {0, 0}, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(c->OverlapPoint({x + 0.5f, y + 0.5f}), mask.Get(x, y)) << x << "," << y;
    // Either side of the border between the solid (2,0) and the clear (3,0).
    EXPECT_TRUE(c->OverlapPoint({2.999f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({3.001f, 0.5f}));
    // Just past the mask's left and top edges, next to the solid pixels (0,0) and (0,2).
    EXPECT_FALSE(c->OverlapPoint({-0.001f, 0.5f}));
    EXPECT_FALSE(c->OverlapPoint({0.5f, 3.001f}));
}

TEST_F(ColliderTest, AColliderAddedBesideASpriteRendererTakesTheSpritesOutline) {
    Image sheet(6, 2); // the sprite is the right-hand 3×2, solid only in its top-right pixel
    // Alpha 1 out of 255 is already enough to make a pixel solid.
    sheet.SetPixel(5, 1, {0, 0, 0, 1});
    sheet.SetPixel(2, 1, {0, 0, 0, 255}); // outside the sprite's rectangle
    Object* part = scene.CreateObject("Part");
    part->AddComponent<SpriteRenderer>()->sprite =
        Sprite::Create(std::make_shared<Texture>(sheet), {3, 0, 3, 2}, {0.5f, 0.5f}, 10);
    auto* c = part->AddComponent<PolygonCollider2D>();
    // Pivot (1.5, 1) pixels, 10 pixels a unit: the solid pixel spans [0.05, 0.15] × [0, 0.1].
    EXPECT_TRUE(c->OverlapPoint({0.1f, 0.05f}));
    // Back in sprite pixels these two points are (0.5, 1.5) and (2.5, 0.5), inside the clear
    // pixels (0,1) and (2,0).
    EXPECT_FALSE(c->OverlapPoint({-0.1f, 0.05f}));
    EXPECT_FALSE(c->OverlapPoint({0.1f, -0.05f}));
    // Bounds count from the sprite's own corner: sheet pixel (5,1) minus (3,0) gives (2,1).
    EXPECT_EQ(c->Shape().PixelBounds(), (RectInt{2, 1, 1, 1}));
    // A copy shares the shape instead of reading the sprite again.
    Object* copy = scene.Instantiate(*part, nullptr);
    // Compares addresses, not contents: both colliders must refer to one shape object.
    EXPECT_EQ(&copy->GetComponent<PolygonCollider2D>()->Shape(), &c->Shape());
}

TEST_F(ColliderTest, PointsFollowThePivotPixelsPerUnitAndARotatedScaledTransform) {
    // Pivot (2, 1.5) and 2 pixels a unit; the object at (10, 20), turned 90° and stretched 3× along x.
    auto* c = Make("Glyph", MaskOf(Glyph), {2, 1.5f}, 2);
    Transform& t = c->GetTransform();
    t.SetLocalPosition({10, 20, 0});
    t.SetLocalEulerAngles({0, 0, 90});
    t.SetLocalScale({3, 1, 1});
    struct Case {
        Vector2 world;
        bool inside;
        const char* pixel;
    };
    // World (10.5, 17.75) less the position is (0.5, -2.25); turned back by 90° it is (-2.25,
    // -0.5), unstretched (-0.75, -0.5), times 2 pixels a unit (-1.5, -1), plus the pivot (0.5,
    // 0.5): the solid pixel (0,0).
    const Case cases[] = {
        {{10.5f, 17.75f}, true, "(0,0)"},  {{10, 19.25f}, false, "(1,1)"}, {{9.5f, 22.25f}, true, "(3,2)"},
        {{10.5f, 22.25f}, false, "(3,0)"}, {{10, 20.75f}, true, "(2,1)"},  {{0, 0}, false, "far away"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c->OverlapPoint(k.world), k.inside) << k.pixel;
}

TEST_F(ColliderTest, APointFollowsTheParentsTransformAndMissesWhileDisabled) {
    Object* parent = scene.CreateObject("Parent");
    // The parent doubles the child's offset as well as its size: x starts at -4 + 2 × 1 = -2 and
    // the 1-unit square becomes 2 wide.
    parent->GetTransform().SetLocalScale({2, 2, 1});
    parent->GetTransform().SetLocalPosition({-4, 0, 0});
    auto* c = Make("Square", MaskOf({"X"}), {0, 0}, 1, parent);
    c->GetTransform().SetLocalPosition({1, 1, 0}); // world [-2, 0] × [2, 4]
    EXPECT_TRUE(c->OverlapPoint({-0.1f, 3.9f}));
    EXPECT_FALSE(c->OverlapPoint({0.1f, 3}));
    c->SetEnabled(false);
    EXPECT_FALSE(c->OverlapPoint({-1, 3}));
    // Disabling stops point hits but not bounds, which are still worked out from the shape and
    // transform.
    ASSERT_TRUE(c->WorldBounds());
    EXPECT_EQ(*c->WorldBounds(), (Rect{-2, 2, 2, 2}));
}

TEST_F(ColliderTest, OverlapsComeInCreationOrderAndLeaveOutItselfAndInactiveColliders) {
    // Query covers [0,2] × [0,2]. A moves to [1,3] × [1,3] and C to [-1,1] × [0.5,2.5], so both
    // overlap it, while Far starts at x = 5. D, Gone and E stay right on top of Query, so their
    // state alone keeps them out.
    AlphaMask square = MaskOf({"XX", "XX"});
    auto* a = Make("A", square, {0, 0}, 1);
    auto* query = Make("Query", square, {0, 0}, 1);
    auto* far = Make("Far", square, {0, 0}, 1);
    auto* c = Make("C", square, {0, 0}, 1);
    auto* d = Make("D", square, {0, 0}, 1);
    auto* gone = Make("Gone", square, {0, 0}, 1);
    Object* sleeper = scene.CreateObject("E");
    sleeper->SetActive(false);
    sleeper->AddComponent<PolygonCollider2D>()->SetShape(ColliderShape(square, {0, 0}, 1));
    a->GetTransform().SetLocalPosition({1, 1, 0});
    far->GetTransform().SetLocalPosition({5, 0, 0});
    c->GetTransform().SetLocalPosition({-1, 0.5f, 0});
    d->SetEnabled(false);
    // No frame runs before the next query, so a destroyed object has to drop out at once.
    scene.Destroy(gone);

    EXPECT_EQ(Overlapping(*query), (std::vector<std::string>{"A", "C"}));
    d->SetEnabled(true);
    sleeper->SetActive(true);
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(Overlapping(*query), (std::vector<std::string>{"A", "C", "D", "E"}));
    query->SetEnabled(false);
    EXPECT_TRUE(Overlapping(*query).empty());
}

TEST_F(ColliderTest, OverlapIsDecidedByTheSolidPixelsNotTheBounds) {
    // Two solid corners, and between them a pixel that only touches them at its corners.
    auto* corners = Make("Corners", MaskOf({"..X", "...", "X.."}), {0, 0}, 1);
    auto* middle = Make("Middle", MaskOf({"...", ".X.", "..."}), {0, 0}, 1);
    // The middle pixel meets the solid ones at the points (1,1) and (2,2); contact without shared
    // area is no overlap.
    EXPECT_TRUE(Overlapping(*corners).empty());
    // Now it covers 0.5 to 1.5 both ways and shares a 0.5 × 0.5 patch with the solid pixel (0,0).
    middle->GetTransform().SetLocalPosition({-0.5f, -0.5f, 0});
    EXPECT_EQ(Overlapping(*corners), (std::vector<std::string>{"Middle"}));
    EXPECT_EQ(Overlapping(*middle), (std::vector<std::string>{"Corners"}));
}

TEST_F(ColliderTest, PartsPlacedAlikeUnderATurnedParentOverlapPixelForPixel) {
    Object* drawing = scene.CreateObject("Drawing");
    // Both parts share this turn, so their pixel edges stay parallel, and exact contact must not
    // turn into overlap through rounding.
    drawing->GetTransform().SetLocalEulerAngles({0, 0, 30});
    drawing->GetTransform().SetLocalScale({2, 2, 1});
    auto* corner = Make("Corner", MaskOf({"..X", "...", "..."}), {0, 0}, 1, drawing);
    auto* dot = Make("Dot", MaskOf({"...", ".X.", "..."}), {0, 0}, 1, drawing);
    struct Case {
        Vector3 dotAt;
        bool overlaps;
    };
    // In the drawing's space Corner is solid on [2,3] × [2,3] and Dot on [1,2] × [1,2] plus its
    // offset. With no offset they touch at a point, with (1,0) along an edge; (1,1) puts them on
    // the same pixel and (1,1.5) covers its upper half.
    const Case cases[] = {
        {{0, 0, 0}, false}, {{1, 1, 0}, true}, {{-1, -1, 0}, false}, {{1, 0, 0}, false}, {{1, 1.5f, 0}, true},
    };
    for (const Case& c : cases) {
        dot->GetTransform().SetLocalPosition(c.dotAt);
        EXPECT_EQ(Overlapping(*corner).size(), c.overlaps ? 1u : 0u) << c.dotAt.x << "," << c.dotAt.y;
    }
}

TEST_F(ColliderTest, ARotatedColliderOverlapsOnlyWhenItsTurnedPixelsReach) {
    auto* corners = Make("Corners", MaskOf({"..X", "...", "X.."}), {0, 0}, 1);
    // The middle pixel as a diamond about its centre; its bounds reach into both corners either way.
    auto* diamond = Make("Diamond", MaskOf({"X"}), {0.5f, 0.5f}, 1);
    // Half the diagonal is about 0.707, so the bounds run from 0.79 to 2.21. A flat side faces
    // each solid pixel, though, 0.5 from the centre, while the nearest pixel corner, (1,1), is
    // 0.707 away.
    diamond->GetTransform().SetLocalPosition({1.5f, 1.5f, 0});
    diamond->GetTransform().SetLocalEulerAngles({0, 0, 45});
    EXPECT_TRUE(Overlapping(*corners).empty());
    // The flat sides are now 0.75 from the centre, past the 0.707 at which the solid pixels begin.
    diamond->GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    EXPECT_EQ(Overlapping(*corners), (std::vector<std::string>{"Diamond"}));
}

TEST_F(ColliderTest, CollidersOfDifferentResolutionsOverlapWhereTheirPixelsMeet) {
    // A 1-unit solid square made of 4×4 pixels, and a thin bar of coarse pixels that crosses it.
    auto* fine = Make("Fine", MaskOf({"XXXX", "XXXX", "XXXX", "XXXX"}), {0, 0}, 4);
    auto* bar = Make("Bar", MaskOf({"X.X"}), {0, 0}, 0.5f); // pixels of 2 units; the middle one is clear
    bar->GetTransform().SetLocalPosition({-2.5f, 0, 0});    // the clear pixel covers the square
    EXPECT_TRUE(Overlapping(*fine).empty());
    // The left solid pixel now spans x from -1.5 to 0.5 and covers the left half of the square.
    bar->GetTransform().SetLocalPosition({-1.5f, 0, 0});
    EXPECT_EQ(Overlapping(*fine), (std::vector<std::string>{"Bar"}));
}

} // namespace
