/*
 * Checks how queued raw pointer events become touches with phases and finger indices, and how the
 * mouse wheel and secondary button are raised apart from them. Tests queue input with Send or
 * Enqueue, and the results are read after Frame has run the scene once. They show up in two
 * places: the list of active touches, which describes the current frame, and the finger events
 * that the fixture's listeners write down as text. A frame can hold several inputs for one finger,
 * so many tests look at how these merge or spill into the next frame.
 */
#include "engine/input/TouchSystem.h"

#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Kind = RawPointerEvent::Kind;

class TouchSystemTest : public ::testing::Test {
protected:
    TouchSystemTest() : touches(scene.AddSystem(std::make_unique<TouchSystem>(scene))) {
        // Finger events and ActiveTouches depend on this switch; without it both stay empty,
        // though touches are still tracked.
        touches.enhancedTouchSupport.Enable();
        touches.onFingerDown.AddListener([this](const Finger& f) { Note("down", f); });
        touches.onFingerMove.AddListener([this](const Finger& f) { Note("move", f); });
        touches.onFingerUp.AddListener([this](const Finger& f) { Note("up", f); });
    }

    void Send(Kind kind, std::int64_t pointer, float x, float y) { touches.Enqueue({kind, pointer, {x, y}}); }
    void Frame() { scene.RunFrame(1.0f / 60); }
    void Note(const char* what, const Finger& f) {
        events.push_back(std::string(what) + std::to_string(f.index) + "@" +
                         std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                         std::to_string(static_cast<int>(f.screenPosition.y)));
    }
    const Touch& Only() {
        EXPECT_EQ(touches.ActiveTouches().size(), 1u);
        return touches.ActiveTouches().front();
    }

    Scene scene;
    TouchSystem& touches;
    std::vector<std::string> events;
};

TEST_F(TouchSystemTest, OneFingerGoesThroughItsPhasesAndStaysListedInTheFrameItEnds) {
    struct Step {
        std::vector<RawPointerEvent> input;
        TouchPhase phase;
        Vector2 position;
        Vector2 delta;
    };
    // A step is one frame, and its delta covers the whole frame: in the last step 13 to 20 to 21
    // gives 8. The up brings the final unit itself, without a move event to 21.
    const std::vector<Step> steps = {
        {{{Kind::Down, 7, {10, 20}}}, TouchPhase::Began, {10, 20}, {0, 0}},
        {{{Kind::Move, 7, {13, 24}}}, TouchPhase::Moved, {13, 24}, {3, 4}},
        {{}, TouchPhase::Stationary, {13, 24}, {0, 0}},
        {{{Kind::Move, 7, {13, 24}}}, TouchPhase::Stationary, {13, 24}, {0, 0}}, // no movement: no move
        {{{Kind::Move, 7, {20, 24}}, {Kind::Up, 7, {21, 24}}}, TouchPhase::Ended, {21, 24}, {8, 0}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        for (const RawPointerEvent& e : steps[i].input)
            touches.Enqueue(e);
        Frame();
        const Touch& t = Only();
        EXPECT_EQ(t.phase, steps[i].phase);
        EXPECT_EQ(t.screenPosition, steps[i].position);
        EXPECT_EQ(t.delta, steps[i].delta);
        EXPECT_EQ(t.startScreenPosition, (Vector2{10, 20}));
        EXPECT_EQ(t.fingerIndex, 0);
    }
    Frame();
    EXPECT_TRUE(touches.ActiveTouches().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"down0@10,20", "move0@13,24", "move0@20,24", "up0@21,24"}));
}

TEST_F(TouchSystemTest, PointsOffTheScreenAreHeldAtItsEdge) {
    Screen::Of(scene).SetSize(300, 200);
    Send(Kind::Down, 1, -40, 100);
    Send(Kind::Move, 1, 1e38f, -1e38f);
    Send(Kind::Up, 1, 150, 1e9f);
    Frame();
    // The down and the up came in one frame, so the up is held back and needs this second frame.
    Frame();
    // Points are clamped before the listeners are called, so the huge values reach Note as 300 and
    // 0, which fit an int.
    EXPECT_EQ(events, (std::vector<std::string>{"down0@0,100", "move0@300,0", "up0@150,200"}));
}

TEST_F(TouchSystemTest, ATapWithinOneFrameBeginsInThatFrameAndEndsInTheNext) {
    Send(Kind::Down, 1, 5, 5);
    Send(Kind::Up, 1, 5, 5);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Began);
    Frame();
    // A touch shows one phase per frame, so the end is put off; code that polls once a frame sees
    // both the beginning and the end.
    EXPECT_EQ(Only().phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(touches.ActiveTouches().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"down0@5,5", "up0@5,5"}));
}

TEST_F(TouchSystemTest, CancelEndsTheTouchAsCanceledAndRaisesFingerUp) {
    Send(Kind::Down, 1, 5, 5);
    Frame();
    Send(Kind::Cancel, 1, 5, 5);
    Frame();
    EXPECT_EQ(Only().phase, TouchPhase::Canceled);
    // Listeners get the same up as for a lift; the touch's phase is what tells a cancel apart.
    EXPECT_EQ(events.back(), "up0@5,5");
}

TEST_F(TouchSystemTest, NewFingersTakeTheLowestFreeIndexAndTheListIsOrderedByIndex) {
    Send(Kind::Down, 0, 1, 1); // the mouse
    Send(Kind::Down, 100, 2, 2);
    Send(Kind::Down, 200, 3, 3);
    Frame();
    Send(Kind::Up, 0, 1, 1);
    Frame();
    Send(Kind::Down, 300, 4, 4); // takes the freed 0
    Send(Kind::Down, 400, 5, 5); // then 3
    Frame();
    std::vector<std::pair<int, float>> listed;
    for (const Touch& t : touches.ActiveTouches())
        listed.emplace_back(t.fingerIndex, t.screenPosition.x);
    // The x values tell the pointers apart: index 0 now belongs to pointer 300 and index 3 to
    // pointer 400, while 100 and 200 keep 1 and 2. Lifting a finger does not renumber the others.
    EXPECT_EQ(listed, (std::vector<std::pair<int, float>>{{0, 4}, {1, 2}, {2, 3}, {3, 5}}));
}

TEST_F(TouchSystemTest, AFingerThatLiftsIsFreeForTheNextDownInTheSameFrame) {
    Send(Kind::Down, 1, 1, 1);
    Frame();
    Send(Kind::Up, 1, 1, 1);
    Send(Kind::Down, 2, 9, 9);
    Frame();
    ASSERT_EQ(touches.ActiveTouches().size(), 2u);
    EXPECT_EQ(touches.ActiveTouches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches.ActiveTouches()[1].phase, TouchPhase::Began);
    // The new touch reuses the index of the ended one listed beside it, so an index can occur
    // twice in a frame; touchId is what keeps the two apart.
    EXPECT_EQ(touches.ActiveTouches()[1].fingerIndex, 0);
    EXPECT_NE(touches.ActiveTouches()[0].touchId, touches.ActiveTouches()[1].touchId);
}

TEST_F(TouchSystemTest, MovesWithinAFrameMergeUnlessMergingIsOff) {
    struct Case {
        bool merge;
        std::vector<std::string> expected;
    };
    // Merging keeps a finger's last move of the frame: finger 0 goes to 1 and then 2 and reports
    // 2. Moves of the other finger in between do not prevent this.
    const std::vector<Case> cases = {
        {true, {"move0@2,0", "move1@31,0", "up0@3,0"}},
        {false, {"move0@1,0", "move1@30,0", "move0@2,0", "move1@31,0", "up0@3,0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.merge);
        touches.mergeRedundantEvents = c.merge;
        Send(Kind::Down, 1, 0, 0);
        Send(Kind::Down, 2, 29, 0);
        Frame();
        events.clear();
        Send(Kind::Move, 1, 1, 0);
        Send(Kind::Move, 2, 30, 0);
        Send(Kind::Move, 1, 2, 0);
        Send(Kind::Move, 2, 31, 0);
        Frame();
        EXPECT_EQ(touches.ActiveTouches()[0].delta, (Vector2{2, 0})); // the frame's movement either way
        Send(Kind::Up, 1, 3, 0);
        Send(Kind::Up, 2, 31, 0);
        Frame();
        // The frame before lists the touches as ended; this one clears them out, so the next case
        // starts with indices 0 and 1 free.
        Frame();
        events.erase(events.end() - 1); // finger 1's up
        EXPECT_EQ(events, c.expected);
        events.clear();
    }
}

TEST_F(TouchSystemTest, AMergedMoveIsReportedBeforeTheUpThatFollowsIt) {
    Send(Kind::Down, 1, 0, 0);
    Frame();
    Send(Kind::Move, 1, 4, 0);
    Send(Kind::Move, 1, 6, 0);
    Send(Kind::Up, 1, 6, 0);
    Frame();
    // Of the moves to 4 and 6 the last one is left, and it has to go out before the up, or
    // listeners would hear a move from a finger already lifted.
    EXPECT_EQ(events, (std::vector<std::string>{"down0@0,0", "move0@6,0", "up0@6,0"}));
}

TEST_F(TouchSystemTest, HoverMovesAndRepeatedDownsAreIgnored) {
    Send(Kind::Move, 0, 3, 3);
    Send(Kind::Up, 0, 3, 3);
    Frame();
    EXPECT_TRUE(touches.ActiveTouches().empty());
    std::vector<std::string> warnings;
    Log::Sink previous = Log::SetSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    Send(Kind::Down, 0, 1, 1);
    Send(Kind::Down, 0, 8, 8);
    Frame();
    // The sink writes to the local warnings, so the previous one must be back in place before this
    // test returns.
    Log::SetSink(previous);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(Only().screenPosition, (Vector2{1, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"down0@1,1"}));
}

TEST_F(TouchSystemTest, WithoutEnhancedSupportThereAreNoFingerEventsAndNoActiveTouches) {
    // Enable and Disable are counted: the fixture's call and this one make two, so support ends
    // with the second Disable.
    touches.enhancedTouchSupport.Enable(); // a second user
    touches.enhancedTouchSupport.Disable();
    EXPECT_TRUE(touches.enhancedTouchSupport.Enabled());
    touches.enhancedTouchSupport.Disable();
    Send(Kind::Down, 1, 1, 1);
    Frame();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(touches.ActiveTouches().empty());
    EXPECT_EQ(touches.Touches().size(), 1u); // still tracked for the event system
    touches.enhancedTouchSupport.Enable();
    Send(Kind::Move, 1, 2, 1);
    Frame();
    // The touch began while support was off, and no late down is raised for it; listeners first
    // hear of this finger through its move.
    EXPECT_EQ(events, (std::vector<std::string>{"move0@2,1"}));
    EXPECT_EQ(Only().phase, TouchPhase::Moved);
}

} // namespace

TEST_F(TouchSystemTest, TheWheelAndTheSecondaryDragAreRaisedAsMouseEventsNotTouches) {
    using MouseKind = RawMouseEvent::Kind;
    Screen::Of(scene).SetSize(300, 200);
    std::vector<std::string> mouse;
    touches.onWheel.AddListener([&](const WheelTurn& w) {
        mouse.push_back("wheel" + std::to_string(static_cast<int>(w.notches * 10)) + "@" +
                        std::to_string(static_cast<int>(w.screenPosition.x)));
    });
    touches.onSecondaryDrag.AddListener([&](const SecondaryDrag& d) {
        // The phase is printed as the enum's number, so the expected strings depend on the values
        // of its enumerators.
        mouse.push_back("drag" + std::to_string(static_cast<int>(d.phase)) + "@" +
                        std::to_string(static_cast<int>(d.screenPosition.x)) + "+" +
                        std::to_string(static_cast<int>(d.delta.x)));
    });
    // Nine inputs give four reports. The drag's move to 400 is held at 300, which is 290 from the
    // down at 10. The up at 290 then gives -10, because the delta counts from the held point and
    // not from 400.
    for (const RawMouseEvent& e : std::vector<RawMouseEvent>{{MouseKind::SecondaryMove, {5, 5}},
                                                             {MouseKind::SecondaryUp, {5, 5}},
                                                             {MouseKind::Wheel, {40, 50}, 1.5f},
                                                             {MouseKind::Wheel, {40, 50}, 0},
                                                             {MouseKind::SecondaryDown, {10, 10}},
                                                             {MouseKind::SecondaryDown, {12, 10}},
                                                             {MouseKind::SecondaryMove, {10, 10}},
                                                             {MouseKind::SecondaryMove, {400, 10}},
                                                             {MouseKind::SecondaryUp, {290, 10}}})
        touches.Enqueue(e);
    Frame();
    EXPECT_TRUE(touches.ActiveTouches().empty());
    EXPECT_TRUE(events.empty());
    // Ups and moves without a down, a second down, a move to where it is and a still wheel say nothing;
    // a point off the screen is held at its edge.
    EXPECT_EQ(mouse,
              (std::vector<std::string>{"wheel15@40", "drag0@10+0", "drag1@300+290", "drag3@290+-10"}));
}
