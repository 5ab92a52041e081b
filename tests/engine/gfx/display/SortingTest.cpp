/*
 * Checks the order in which renderers and overlays reach the frame, and which are left out. No
 * backend is installed: the tests run a frame and read the batches of the renderer's last draw
 * list. Every texture carries a name, which is how a batch is traced back to the sprite or overlay
 * that made it. One test emits chosen sprites into a list of its own, and the last covers the
 * table of sorting layers.
 */
#include "DisplayFixture.h"
#include "engine/gfx/SortingLayers.h"

#include <map>
#include <vector>

namespace engine::test {
namespace {

class SortingTest : public DisplayFixture {
protected:
    SortingTest() : renderer(Renderer::Install(scene, nullptr)) {}

    // Each renderer gets a texture of its own under its own name, so that DrawOrder can tell their
    // batches apart.
    SpriteRenderer* Add(const std::string& name, const char* layer, int order, Vector3 at = {}) {
        auto texture = SolidTexture(4, 4, {255, 255, 255, 255});
        texture->name = name;
        SpriteRenderer* r = AddSprite(name, texture, at, order);
        r->SetSortingLayerName(layer);
        return r;
    }

    std::vector<std::string> DrawOrder() {
        scene.RunFrame(0);
        std::vector<std::string> names;
        for (const DrawBatch& batch : renderer.LastFrame().Batches())
            names.push_back(batch.texture ? batch.texture->name : "(flat)");
        return names;
    }

    Renderer& renderer;
};

// The layer outweighs the order: ColoredLow at -5 still comes after DefaultHigh at 9. The two
// renderers at order 2 keep the order in which they were added.
TEST_F(SortingTest, LayerThenOrderThenTreeOrder) {
    Add("ColoredLow", "Colored", -5);
    Add("DefaultHigh", "Default", 9);
    Add("DefaultTieFirst", "Default", 2);
    Add("DefaultLow", "Default", -1);
    Add("DefaultTieSecond", "Default", 2);
    Add("ColoredHigh", "Colored", 3);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"DefaultLow", "DefaultTieFirst", "DefaultTieSecond",
                                                     "DefaultHigh", "ColoredLow", "ColoredHigh"}));
}

TEST_F(SortingTest, InactiveDisabledAndOffScreenRenderersAreLeftOut) {
    Add("Shown", "Default", 0);
    Add("Inactive", "Default", 1)->GetObject().SetActive(false);
    Add("Disabled", "Default", 2)->SetEnabled(false);
    // The camera sees ten units to either side of the origin, so a sprite at x 100 is far outside.
    Add("FarAway", "Default", 3, {100, 0, 0});
    EXPECT_EQ(DrawOrder(), std::vector<std::string>{"Shown"});
}

TEST_F(SortingTest, CullingMaskSkipsLayersTheCameraDoesNotDraw) {
    Add("World", "Default", 0);
    Add("Interface", "Default", 1)->GetObject().SetLayer(5);
    // Clears bit 5 alone, so the camera draws every layer but that one.
    camera->cullingMask = ~(1 << 5);
    EXPECT_EQ(DrawOrder(), std::vector<std::string>{"World"});
}

TEST_F(SortingTest, OverlaysFollowTheCamerasBySortOrder) {
    Add("Sprite", "Default", 100);
    auto overlay = [](const char* name) {
        // The closure owns the texture, because the list is given a bare pointer and DrawOrder
        // reads the name after the overlay has returned.
        return [texture = [name] {
            auto t = SolidTexture(1, 1, {});
            t->name = name;
            return t;
        }()](DrawList& list) { list.Begin(texture.get()).AddQuad({}, {}, Color::White()); };
    };
    renderer.AddOverlay(10, overlay("Late"));
    const int removed = renderer.AddOverlay(0, overlay("Removed"));
    renderer.AddOverlay(-3, overlay("Early"));
    renderer.AddOverlay(10, overlay("LateSecond"));
    renderer.RemoveOverlay(removed);
    // Even an overlay at -3 follows a sprite at order 100, since the two numbers are not compared
    // with each other. Overlays at equal order keep the order in which they were added.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Sprite", "Early", "Late", "LateSecond"}));
}

TEST_F(SortingTest, ACanvasCanEmitItsOwnSpritesSortedThroughItsProjection) {
    SpriteRenderer* front = Add("Front", "Default", 4, {30, 20, 0});
    SpriteRenderer* back = Add("Back", "Default", 1, {30, 20, 0});
    Add("NotAsked", "Default", 2);
    // One world unit per pixel: the canvas's own space.
    const CameraProjection canvas({ScreenWidth / 2.0f, ScreenHeight / 2.0f, -10}, {}, ScreenHeight / 2.0f,
                                  ScreenWidth, ScreenHeight);
    DrawList list;
    // Listed front first, so the expected result shows that the call sorts by order.
    const SpriteRenderer* asked[] = {front, back};
    renderer.EmitSpriteRenderers(list, asked, canvas);
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].texture->name, "Back");
    EXPECT_EQ(list.Batches()[1].texture->name, "Front");
    // A 4-pixel sprite at 10 pixels per unit is 0.4 units wide, centred on (30, 20).
    EXPECT_NEAR(list.Batches()[0].vertices[0].position.x, 29.8f, 1e-4f);
    EXPECT_NEAR(list.Batches()[0].vertices[2].position.y, 20.2f, 1e-4f);
}

TEST(SortingLayersTest, DefaultAndColoredComeFirstNamesResolveAndEachSceneHasItsOwnTable) {
    Scene scene, other;
    SortingLayers& layers = SortingLayers::Of(scene);
    EXPECT_EQ(&SortingLayers::Of(scene), &layers);
    EXPECT_EQ(layers.NameToID("Default"), 0);
    const int colored = layers.NameToID("Colored");
    ASSERT_GE(colored, 0);
    // An id names a layer, while its value is its place in the drawing order, so places are
    // compared by value.
    EXPECT_LT(layers.GetLayerValueFromID(0), layers.GetLayerValueFromID(colored));
    const int front = layers.Add("TestFront");
    EXPECT_EQ(layers.Add("TestFront"), front);
    EXPECT_EQ(layers.IDToName(front), "TestFront");
    // A new layer goes to the end, in front of all the others.
    EXPECT_EQ(layers.GetLayerValueFromID(front), layers.Count() - 1);
    EXPECT_EQ(layers.NameToID("NoSuchLayer"), -1);
    EXPECT_EQ(SortingLayers::Of(other).NameToID("TestFront"), -1);
    EXPECT_EQ(SortingLayers::Of(other).Count(), 2);
}

} // namespace
} // namespace engine::test
