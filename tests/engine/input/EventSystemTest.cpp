/*
 * Checks how raw pointer input turns into enter, down, up, click, exit and drag calls on scene
 * objects. The tests queue events in the TouchSystem and run a frame; the EventSystem then asks
 * the registered raycasters what lies under the pointer and calls the handlers there or on an
 * ancestor. Recording components write lines such as "A:Down" to a shared journal, and most tests
 * compare it, order included, with an expected list. Hit areas live in a fake raycaster, apart
 * from the objects they stand for.
 */
#include "engine/input/EventSystem.h"

#include "FakeRaycaster.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;
using engine::testing::FakeRaycaster;

namespace {

// AddComponent creates the recorders without arguments, so they reach the running test's log
// through this pointer. The fixture sets it and clears it again; a handler that notes something
// may run only in between.
std::vector<std::string>* journal = nullptr;

// Handles every kind of pointer event and notes it with its object's name.
class Recorder : public ComponentOf<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnPointerClick(PointerEventData& data) override {
        Note("Click");
        lastPosition = data.position;
    }
    Vector2 lastPosition;

protected:
    void Note(const char* what) { journal->push_back(GetObject().Name() + ":" + what); }
};

class DragRecorder : public ComponentOf<DragRecorder>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& data) override { Note("Drag" + std::to_string(int(data.delta.x))); }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }

private:
    void Note(const std::string& what) { journal->push_back(GetObject().Name() + ":" + what); }
};

using Kind = RawPointerEvent::Kind;

class EventSystemTest : public ::testing::Test {
protected:
    // The touch system is added first because the event system is built with a reference to it.
    EventSystemTest()
        : touches(scene.AddSystem(std::make_unique<TouchSystem>(scene))),
          events(scene.AddSystem(std::make_unique<EventSystem>(scene, touches))) {
        journal = &log;
        events.RegisterRaycaster(&world);
    }
    ~EventSystemTest() override { journal = nullptr; }

    Object* Make(const char* name, Rect rect, Object* parent = nullptr, int order = 0) {
        Object* o = scene.CreateObject(name, parent);
        o->AddComponent<Recorder>();
        world.regions.push_back({rect, o, 0, order});
        return o;
    }
    void Touch(Kind kind, float x, float y = 5, std::int64_t pointer = 1) {
        touches.Enqueue({kind, pointer, {x, y}});
        scene.RunFrame(1.0f / 60);
    }

    std::vector<std::string> log;
    Scene scene;
    TouchSystem& touches;
    EventSystem& events;
    FakeRaycaster world{1};
};

TEST_F(EventSystemTest, ATapEntersPressesReleasesClicksAndExitsOnLift) {
    auto* a = Make("A", {0, 0, 10, 10})->GetComponent<Recorder>();
    Touch(Kind::Down, 5);
    Touch(Kind::Move, 6);
    Touch(Kind::Up, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click", "A:Exit"}));
    EXPECT_EQ(a->lastPosition, (Vector2{7, 5}));
}

TEST_F(EventSystemTest, UpGoesToThePressedObjectAndClickNeedsTheSameObject) {
    Make("A", {0, 0, 10, 10});
    Make("B", {10, 0, 10, 10});
    Touch(Kind::Down, 5);
    Touch(Kind::Move, 15);
    Touch(Kind::Up, 15);
    // Hover and press are followed separately: the move to 15 shifts the hover from A to B, but
    // the up still goes to A. No click comes, since the lift is over B.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up", "B:Exit"}));
}

TEST_F(EventSystemTest, EnterAndExitBubbleUpToTheCommonAncestor) {
    Object* parent = scene.CreateObject("P");
    parent->AddComponent<Recorder>();
    Make("C", {0, 0, 10, 10}, parent);
    Make("D", {10, 0, 10, 10}, parent);
    Touch(Kind::Down, 5);
    Touch(Kind::Move, 15);
    Touch(Kind::Move, 25); // off both children
    Touch(Kind::Move, 5);
    Touch(Kind::Up, 5);
    // P has no region of its own and is entered through its children. Going from C to D leaves it
    // entered, as their common ancestor; it exits once the pointer is off both. Coming back to C
    // before the lift still gives a click.
    EXPECT_EQ(log, (std::vector<std::string>{"C:Enter", "P:Enter", "C:Down", "C:Exit", "D:Enter", "D:Exit",
                                             "P:Exit", "C:Enter", "P:Enter", "C:Up", "C:Click", "C:Exit",
                                             "P:Exit"}));
}

TEST_F(EventSystemTest, ADownGoesToTheNearestAncestorWithAHandler) {
    Object* parent = Make("P", {100, 100, 1, 1});
    Object* child = scene.CreateObject("Plain", parent);
    // Plain is hit but has no handler, so enter, press and click climb to P, whose own region is
    // far from the pointer.
    world.regions.push_back({{0, 0, 10, 10}, child});
    Touch(Kind::Down, 5);
    Touch(Kind::Up, 5);
    EXPECT_EQ(log, (std::vector<std::string>{"P:Enter", "P:Down", "P:Up", "P:Click", "P:Exit"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdTakesThePressFromTheButtonUnderIt) {
    struct Case {
        float moveTo;
        std::vector<std::string> expected;
    };
    // Moving from 5 to 3 is 2 units and stays a click; 5 to 20 is 15 units and starts a drag.
    // Scroll then gets BeginDrag before Button gets an early up, and the click is dropped.
    const std::vector<Case> cases = {
        {3, {"Button:Enter", "Button:Down", "Button:Up", "Button:Click", "Button:Exit"}},
        {20,
         {"Button:Enter", "Button:Down", "Scroll:BeginDrag", "Button:Up", "Scroll:Drag15", "Scroll:EndDrag",
          "Button:Exit"}},
    };
    Object* scroll = scene.CreateObject("Scroll");
    scroll->AddComponent<DragRecorder>();
    Make("Button", {0, 0, 100, 10}, scroll);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveTo);
        log.clear();
        Touch(Kind::Down, 5);
        Touch(Kind::Move, c.moveTo);
        Touch(Kind::Up, c.moveTo);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(EventSystemTest, APressThatTurnsIntoADragOnItselfGetsItsUpOnLiftButNoClick) {
    Object* slider = Make("Slider", {0, 0, 100, 10});
    slider->AddComponent<DragRecorder>();
    Touch(Kind::Down, 5);
    Touch(Kind::Move, 30);
    Touch(Kind::Up, 30);
    // Slider handles both the press and the drag, so the press is not taken away from it: its up
    // waits for the lift. The click is still lost.
    EXPECT_EQ(log, (std::vector<std::string>{"Slider:Enter", "Slider:Down", "Slider:BeginDrag",
                                             "Slider:Drag25", "Slider:Up", "Slider:EndDrag", "Slider:Exit"}));
}

TEST_F(EventSystemTest, TheUiRaycasterComesBeforeCollidersWhateverTheirSorting) {
    FakeRaycaster ui(0);
    Object* panel = scene.CreateObject("Panel");
    Object* part = scene.CreateObject("Part");
    Object* front = scene.CreateObject("Front");
    Object* tie = scene.CreateObject("Tie");
    world.regions.push_back({{0, 0, 10, 10}, part, 0, 1});
    world.regions.push_back({{0, 0, 10, 10}, front, 2, 0});
    world.regions.push_back({{0, 0, 10, 10}, tie, 0, 1});
    ui.regions.push_back({{0, 0, 10, 10}, panel, 0, -50});
    events.RegisterRaycaster(&ui); // after the world's: priority decides, not registration
    std::vector<std::string> names;
    for (const RaycastResult& r : events.RaycastAll({5, 5}))
        names.push_back(r.object->Name() + "/" + std::to_string(r.module));
    // Panel comes first by raycaster priority despite its order of -50. Front's layer 2 then beats
    // order 1 in layer 0, and Part and Tie, equal in both, keep the order they were added in. The
    // module numbers 0 and 1 replace the 99 that FakeRaycaster fills in.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel/0", "Front/1", "Part/1", "Tie/1"}));

    events.UnregisterRaycaster(&ui);
    EXPECT_EQ(events.RaycastAll({5, 5}).front().object, front);
}

TEST_F(EventSystemTest, DepthBreaksTiesWithinAModuleAndInactiveObjectsAreNotHit) {
    Object* back = scene.CreateObject("Back");
    Object* top = scene.CreateObject("Top");
    Object* hidden = scene.CreateObject("Hidden");
    world.regions.push_back({{0, 0, 10, 10}, back, 0, 0, 1});
    world.regions.push_back({{0, 0, 10, 10}, top, 0, 0, 2});
    world.regions.push_back({{0, 0, 10, 10}, hidden, 0, 0, 3});
    // Hidden has the greatest depth and the fake raycaster still reports it, so it is RaycastAll
    // that must drop it.
    hidden->SetActive(false);
    std::vector<RaycastResult> hits = events.RaycastAll({5, 5});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object, top);
    EXPECT_EQ(hits[1].object, back);
}

TEST_F(EventSystemTest, ADestroyedPressedObjectIsSkippedAndTheOthersStillHearTheirEvents) {
    Object* parent = Make("P", {100, 100, 1, 1});
    Object* child = Make("C", {0, 0, 10, 10}, parent);
    Touch(Kind::Down, 5);
    scene.Destroy(child);
    // Removes C's region, the last one added, so the raycaster no longer returns the destroyed
    // object.
    world.regions.pop_back();
    Touch(Kind::Move, 6);
    Touch(Kind::Up, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"C:Enter", "P:Enter", "C:Down", "P:Exit"}));
}

TEST_F(EventSystemTest, EachTouchIsItsOwnPointer) {
    Make("A", {0, 0, 10, 10});
    Make("B", {10, 0, 10, 10});
    touches.Enqueue({Kind::Down, 1, {5, 5}});
    touches.Enqueue({Kind::Down, 2, {15, 5}});
    scene.RunFrame(1.0f / 60);
    touches.Enqueue({Kind::Up, 2, {15, 5}});
    scene.RunFrame(1.0f / 60);
    // Pointer 1 is still down at the end, so A hears neither an up nor an exit from pointer 2's
    // lift.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Enter", "A:Down", "B:Enter", "B:Down", "B:Up", "B:Click",
                                             "B:Exit"}));
}

} // namespace
