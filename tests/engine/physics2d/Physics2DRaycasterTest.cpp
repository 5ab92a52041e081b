/*
 * Checks which sprites a screen point hits, and in which order, through the main camera and the
 * sprites' polygon colliders. The fixture builds a scene with a camera and two overlapping parts;
 * tests convert world points to screen points and ask the event system, which gathers the hits.
 * The last test sends touches through whole frames, to see them arrive at a part or be held back
 * by a panel in front.
 */
#include "engine/physics2d/Physics2DRaycaster.h"

#include "../input/FakeRaycaster.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/input/PointerEventRelay.h"
#include "engine/physics2d/PolygonCollider2D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The default 1280×800 screen through an orthographic size of 5: 80 pixels a unit, (640, 400) at the
// world origin.
Vector2 ScreenOf(float worldX, float worldY) {
    // World (0.1, 0), the point most tests use, becomes (648, 400).
    return {640 + worldX * 80, 400 + worldY * 80};
}

// Both parts cover world x from 0 to 0.5 with solid pixels, so a point in that range hits the two
// and shows their order.
class RaycasterTest : public ::testing::Test {
protected:
    RaycasterTest() {
        Object* cameraObject = scene.CreateObject("Camera");
        cameraObject->SetTag(Camera::MainCameraTag);
        cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        // An 8×8 sprite of one unit whose left half is clear, and a fully solid one beside it.
        Image pixels(16, 8);
        // Starts at column 4 so that columns 0 to 3, the left half of the first sprite, stay
        // clear.
        for (int y = 0; y < 8; ++y)
            for (int x = 4; x < 16; ++x)
                pixels.SetPixel(x, y, {200, 10, 10, 255});
        sheet = std::make_shared<Texture>(pixels);
        // Spans world x from -0.5 to 0.5, but is solid only from 0 on.
        a = MakePart("A", {0, 0, 8, 8}, 0);
        b = MakePart("B", {8, 0, 8, 8}, 0.25f); // covers world x from -0.25 to 0.75
    }

    // At 8 pixels a unit with the pivot in the middle, the part reaches half a unit to each side
    // of x.
    Object* MakePart(const char* name, RectInt rect, float x) {
        Object* o = scene.CreateObject(name);
        o->GetTransform().SetLocalPosition({x, 0, 0});
        o->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(sheet, rect, {0.5f, 0.5f}, 8);
        o->AddComponent<PolygonCollider2D>();
        return o;
    }
    // Returns the names in the order of the hits, frontmost first, so that a comparison checks
    // both the set and the order.
    std::vector<std::string> HitsAt(Vector2 world) {
        std::vector<std::string> names;
        for (const RaycastResult& r : events.RaycastAll(ScreenOf(world.x, world.y)))
            names.push_back(r.object->Name());
        return names;
    }
    SpriteRenderer& RendererOf(Object* o) { return *o->GetComponent<SpriteRenderer>(); }

    // The order of these members matters: each system is built from references to the ones above
    // it. The scene owns the systems, and the references stay valid as long as it does.
    Scene scene;
    TouchSystem& touches = scene.AddSystem(std::make_unique<TouchSystem>(scene));
    EventSystem& events = scene.AddSystem(std::make_unique<EventSystem>(scene, touches));
    Physics2DRaycaster& raycaster = scene.AddSystem(std::make_unique<Physics2DRaycaster>(scene, events));
    Camera* camera = nullptr;
    std::shared_ptr<Texture> sheet;
    Object* a = nullptr;
    Object* b = nullptr;
};

TEST_F(RaycasterTest, HitsFollowTheSolidPixelsSeenThroughTheMainCamera) {
    // Both are solid here, and B comes first because it was created later and so is drawn in
    // front.
    EXPECT_EQ(HitsAt({0.1f, 0}), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(HitsAt({-0.2f, 0}), (std::vector<std::string>{"B"})); // A's clear half
    // Right of A's edge at 0.5 but still within B, which ends at 0.75.
    EXPECT_EQ(HitsAt({0.6f, 0}), (std::vector<std::string>{"B"}));
    // In A's clear half and left of B's edge at -0.25, so nothing is hit.
    EXPECT_TRUE(HitsAt({-0.4f, 0}).empty());
    camera->GetTransform().SetLocalPosition({0.5f, 0, -10}); // the view moves, the world stays
    // The screen point is the same as before, but with the camera half a unit to the right it
    // shows world x = 0.1, where both are solid.
    EXPECT_EQ(HitsAt({-0.4f, 0}), (std::vector<std::string>{"B", "A"}));
}

TEST_F(RaycasterTest, HitsSortBySortingLayerThenOrderThenTreeOrder) {
    struct Case {
        int layerA, orderA, layerB, orderB;
        std::vector<std::string> expected;
    };
    const int colored = SortingLayers::Of(scene).NameToID("Colored");
    // The sorting layer outranks the order: in the third row A's order 5 loses to B's 0 in
    // Colored, and in the last A wins with -3 against 9.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, {"B", "A"}}, // alike: the later in the tree is drawn in front
        {0, 2, 0, 1, {"A", "B"}},
        {0, 5, colored, 0, {"B", "A"}},
        {colored, -3, 0, 9, {"A", "B"}},
    };
    for (const Case& c : cases) {
        // Every row sets all four values, so nothing carries over from the row before.
        RendererOf(a).sortingLayerID = c.layerA;
        RendererOf(a).sortingOrder = c.orderA;
        RendererOf(b).sortingLayerID = c.layerB;
        RendererOf(b).sortingOrder = c.orderB;
        EXPECT_EQ(HitsAt({0.1f, 0}), c.expected) << c.orderA << " " << c.orderB;
    }
    b->SetSiblingIndex(0); // now A is the later one
    RendererOf(b).sortingLayerID = 0;
    RendererOf(b).sortingOrder = -3;
    EXPECT_EQ(HitsAt({0.1f, 0}), (std::vector<std::string>{"A", "B"}));
}

TEST_F(RaycasterTest, LayersTheCameraDoesNotDrawAndAMissingCameraHitNothing) {
    a->SetLayer(3);
    // Clears bit 3 alone, so the camera draws every layer except the one A was just moved to.
    camera->cullingMask = ~(1 << 3);
    EXPECT_EQ(HitsAt({0.1f, 0}), (std::vector<std::string>{"B"}));
    // A disabled camera counts as none, so even B, which it drew a moment ago, is no longer hit.
    camera->SetEnabled(false);
    EXPECT_TRUE(HitsAt({0.1f, 0}).empty());
}

TEST_F(RaycasterTest, ATouchReachesThePartsRelayUnlessTheUiIsInFront) {
    std::vector<std::string> heard;
    auto* relay = a->AddComponent<PointerEventRelay>();
    relay->entries = {{PointerEventKind::PointerDown, [&](PointerEventData&) { heard.push_back("down"); }},
                      {PointerEventKind::PointerClick, [&](PointerEventData&) { heard.push_back("click"); }}};
    // Puts A in front of B; otherwise B would be the first hit at this point and the touch would
    // not go to A.
    RendererOf(a).sortingOrder = 1;
    // Press and release go into separate frames, so the event system handles the press before the
    // release arrives.
    auto tap = [&] {
        touches.Enqueue({RawPointerEvent::Kind::Down, 0, ScreenOf(0.1f, 0)});
        scene.RunFrame(1.0f / 60);
        touches.Enqueue({RawPointerEvent::Kind::Up, 0, ScreenOf(0.1f, 0)});
        scene.RunFrame(1.0f / 60);
    };
    tap();
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "click"}));

    engine::testing::FakeRaycaster ui(0);
    Object* panel = scene.CreateObject("Panel");
    // The region covers the whole 1280×800 screen, so the panel lies over the point of the tap.
    ui.regions.push_back({{0, 0, 1280, 800}, panel});
    events.RegisterRaycaster(&ui);
    heard.clear();
    tap();
    // The panel takes the touch, so A hears neither the press nor the click, although it is still
    // under the point.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(events.RaycastAll(ScreenOf(0.1f, 0)).front().object, panel);
    // The fake is a local that dies before the fixture's scene, so the event system must let go of
    // its address first.
    events.UnregisterRaycaster(&ui);
}

} // namespace
