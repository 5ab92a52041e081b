/*
 * Checks the draw list that a frame produces for the UI: the order of the quads, their colours,
 * areas and clip rectangles. Each test builds a small tree, runs frames and passes the last
 * frame's list through Quads. That flattens the batches, so the results don't depend on how
 * graphics were grouped into them.
 */
#include "UIScene.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

struct DrawnQuad {
    Color color;
    Rect area;
    // Empty for a quad that no mask clips.
    std::optional<RectInt> clip;
};

// Every quad of the last frame, back to front.
std::vector<DrawnQuad> Quads(const DrawList& list) {
    std::vector<DrawnQuad> quads;
    // Four vertices in a row form one quad. Adding 3 to i, rather than subtracting it from the
    // unsigned size, keeps an empty batch from wrapping round to a huge limit.
    for (const DrawBatch& batch : list.Batches())
        for (std::size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
            // Two opposite corners describe the area fully only while the quad is parallel to the
            // axes, so rotated graphics can't be compared this way.
            Vector2 a = batch.vertices[i].position, c = batch.vertices[i + 2].position;
            quads.push_back({batch.vertices[i].color, {a.x, a.y, c.x - a.x, c.y - a.y}, batch.clip});
        }
    return quads;
}

const Color Red{1, 0, 0, 1}, Green{0, 1, 0, 1}, Blue{0, 0, 1, 1};

class CanvasDrawTest : public UIScene {};

TEST_F(CanvasDrawTest, GraphicsDrawInTreeOrderChildrenAfterTheirParents) {
    UIImage& a = Panel("A", {10, 10, 100, 100}, Red);
    Panel(a.GetObject(), "A1", {5, 5, 20, 20}, Green);
    Panel("B", {300, 10, 50, 50}, Blue);
    Frames();

    std::vector<DrawnQuad> quads = Quads(LastFrame());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].color, Red);
    EXPECT_TRUE(RectNear(quads[0].area, {10, 10, 100, 100}));
    EXPECT_EQ(quads[1].color, Green);
    // A child's offset adds to its parent's: 10 + 5 = 15 on both axes.
    EXPECT_TRUE(RectNear(quads[1].area, {15, 15, 20, 20}));
    EXPECT_EQ(quads[2].color, Blue);
}

TEST_F(CanvasDrawTest, HiddenDisabledAndTransparentGraphicsAreNotDrawn) {
    Panel("Inactive", {0, 0, 10, 10}, Red).GetObject().SetActive(false);
    Panel("Disabled", {0, 0, 10, 10}, Red).SetEnabled(false);
    Panel("Clear", {0, 0, 10, 10}, Color::Clear());
    // Only this panel is green, so the colour of the single remaining quad tells which one was
    // drawn.
    Panel("Shown", {0, 0, 10, 10}, Green);
    Frames();
    std::vector<DrawnQuad> quads = Quads(LastFrame());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].color, Green);
}

TEST_F(CanvasDrawTest, MasksClipTheirDescendantsToTheOverlapOfTheirRects) {
    UIImage& viewport = Panel("Viewport", {100, 100, 200, 200}, Red);
    viewport.GetObject().AddComponent<RectMask2D>();
    UIImage& content = Panel(viewport.GetObject(), "Content", {-50, 0, 400, 100}, Green);
    // Content starts at screen x 100 - 50 = 50, which puts Inner at x 50 + 150 = 200 and y 100 + 0
    // + 50 = 150.
    RectTransform& inner = Element(content.GetObject(), "Inner", {150, 50, 100, 100});
    inner.GetObject().AddComponent<RectMask2D>();
    Panel(inner.GetObject(), "Deep", {0, 0, 10, 10}, Blue);
    Frames();

    std::vector<DrawnQuad> quads = Quads(LastFrame());
    ASSERT_EQ(quads.size(), 3u);
    // A mask clips what is below it in the tree, not the graphic on its own object.
    EXPECT_FALSE(quads[0].clip.has_value());
    EXPECT_EQ(quads[1].clip, (RectInt{100, 100, 200, 200}));
    // Inner spans x 200..300 and y 150..250 on screen, the viewport 100..300 on both.
    EXPECT_EQ(quads[2].clip, (RectInt{200, 150, 100, 100}));
}

TEST_F(CanvasDrawTest, CanvasesDrawBySortingOrder) {
    Canvas& front = MakeCanvas("Front", 5);
    Panel(front.GetObject(), "OnFront", {0, 0, 10, 10}, Blue);
    Panel("OnBack", {0, 0, 10, 10}, Red);
    Frames();
    std::vector<DrawnQuad> quads = Quads(LastFrame());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Red);
    EXPECT_EQ(quads[1].color, Blue);

    // Assigning the field is enough: the next frames draw by the new order, and this canvas goes
    // behind the other.
    front.sortingOrder = -1;
    Frames();
    quads = Quads(LastFrame());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(quads[0].color, Blue);
}

TEST_F(CanvasDrawTest, AStateTintMultipliesTheGraphicsColour) {
    UIImage& image = Panel("Tinted", {0, 0, 10, 10}, {1, 1, 1, 0.5f});
    image.SetStateTint({0.5f, 1, 1, 1});
    Frames();
    // Channels are multiplied one by one: red is 1 * 0.5 and alpha is 0.5 * 1.
    EXPECT_EQ(Quads(LastFrame()).at(0).color, (Color{0.5f, 1, 1, 0.5f}));
    // The tint is kept apart from the graphic's own colour, which stays as it was set.
    EXPECT_EQ(image.color, (Color{1, 1, 1, 0.5f}));
}

TEST_F(CanvasDrawTest, ElementsCreatedDuringAFrameAreLaidOutBeforeItIsDrawn) {
    // Adds three 40 x 40 images below its own object on its first update, and nothing after that.
    // The children therefore appear while a frame is already running.
    struct Spawner : ComponentOf<Spawner> {
        void Update() override {
            if (done)
                return;
            done = true;
            for (int i = 0; i < 3; ++i) {
                RectTransform& item = RectTransform::Create(GetScene(), "Item", &GetObject());
                item.SetSizeDelta({40, 40});
                item.GetObject().AddComponent<UIImage>();
            }
        }
        bool done = false;
    };
    RectTransform& row = Element("Row", {0, 0, 400, 40});
    row.GetObject().AddComponent<HorizontalLayoutGroup>()->spacing = 10;
    row.GetObject().AddComponent<Spawner>();
    Frames();

    std::vector<DrawnQuad> quads = Quads(LastFrame());
    ASSERT_EQ(quads.size(), 3u);
    // Two items and two gaps come before the third: 2 * (40 + 10) = 100.
    EXPECT_TRUE(RectNear(quads[2].area, {100, 0, 40, 40}));
}

} // namespace
