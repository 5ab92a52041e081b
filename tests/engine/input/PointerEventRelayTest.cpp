/*
 * Checks a component that forwards pointer events to a list of callbacks, each tied to one kind of
 * event. One test sends input the full way through the touch and event systems, while the others
 * call the relay's handlers directly. The callbacks append to heard, which shows what ran and in
 * what order.
 */
#include "engine/input/PointerEventRelay.h"

#include "FakeRaycaster.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::FakeRaycaster;

namespace {

using Kind = RawPointerEvent::Kind;

struct RelayTest : ::testing::Test {
    // Builds an entry that notes its label and the event's x, cut to a whole number, such as
    // "down1@3". The callback captures the fixture, so it may run only while the test is alive.
    PointerEventRelay::Entry Entry(PointerEventKind kind, std::string label) {
        return {kind, [this, label](PointerEventData& data) {
                    heard.push_back(label + "@" + std::to_string(int(data.position.x)));
                }};
    }

    Scene scene;
    std::vector<std::string> heard;
};

TEST_F(RelayTest, EntriesOfTheEventsKindRunInListOrderWithTheEventsData) {
    TouchSystem& touches = scene.AddSystem(std::make_unique<TouchSystem>(scene));
    EventSystem& events = scene.AddSystem(std::make_unique<EventSystem>(scene, touches));
    FakeRaycaster world(1);
    events.RegisterRaycaster(&world);
    Object* part = scene.CreateObject("Part");
    world.regions.push_back({{0, 0, 10, 10}, part});
    auto* relay = part->AddComponent<PointerEventRelay>();
    relay->entries = {
        Entry(PointerEventKind::PointerUp, "up"),       Entry(PointerEventKind::PointerDown, "down1"),
        Entry(PointerEventKind::PointerExit, "exit"),   Entry(PointerEventKind::PointerDown, "down2"),
        Entry(PointerEventKind::PointerEnter, "enter"), Entry(PointerEventKind::PointerClick, "click")};
    touches.Enqueue({Kind::Down, 1, {3, 3}});
    scene.RunFrame(1.0f / 60);
    touches.Enqueue({Kind::Up, 1, {4, 3}});
    scene.RunFrame(1.0f / 60);
    // The kind of event picks the entries, so "up", listed first, is heard fourth. List order
    // counts only within a kind, as for down1 and down2.
    EXPECT_EQ(heard,
              (std::vector<std::string>{"enter@3", "down1@3", "down2@3", "up@4", "click@4", "exit@4"}));
}

TEST_F(RelayTest, ACallbackMayAddEntriesWhichWaitForTheNextEvent) {
    auto* relay = scene.CreateObject("Part")->AddComponent<PointerEventRelay>();
    relay->entries.push_back({PointerEventKind::PointerDown, [&](PointerEventData&) {
                                  heard.push_back("first");
                                  for (int i = 0; i < 16; ++i) // enough to move the list
                                      relay->entries.push_back(Entry(PointerEventKind::PointerDown, "added"));
                              }});
    PointerEventData data;
    // The sixteen additions can move the vector while its first callback is still running. The
    // relay therefore must not lean on references into the old storage, and has to stop at the
    // number of entries it started with: 17 are listed, 1 is heard.
    relay->OnPointerDown(data);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_EQ(relay->entries.size(), 17u);
}

TEST_F(RelayTest, InstantiateCopiesTheEntries) {
    Object* original = scene.CreateObject("Part");
    original->AddComponent<PointerEventRelay>()->entries = {Entry(PointerEventKind::PointerEnter, "enter")};
    Object* copy = scene.Instantiate(*original, nullptr);
    auto* relay = copy->GetComponent<PointerEventRelay>();
    ASSERT_NE(relay, nullptr);
    ASSERT_EQ(relay->entries.size(), 1u);
    PointerEventData data;
    data.position = {8, 0};
    relay->OnPointerEnter(data);
    relay->OnPointerExit(data);
    EXPECT_EQ(heard, (std::vector<std::string>{"enter@8"}));
}

} // namespace
