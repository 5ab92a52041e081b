/*
 * Checks how a JSON script is parsed into a list of steps, and how a bad script is refused. The
 * first two tests parse good scripts and read back the fields that each kind of step fills. Kinds
 * share fields, so `from` holds a touch's point, a drag's start, a pinch's centre or the wheel's
 * place. The table at the end feeds in faulty scripts and looks for a part of the ScriptError's
 * text.
 */
#include "engine/platform/Script.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(ScriptTest, ReadsEveryKindOfStep) {
    const auto steps = ParseScript(R"([
        {"wait": 0.5}, {"frames": 3}, {"tap": "HUD/DoneButton"},
        {"touch": "move", "x": 640, "y": 400},
        {"drag": {"from": [600, 400], "to": [700, 420], "steps": 5, "seconds": 0.25}},
        {"drag_over": "Animals-Cat"}, {"screenshot": "menu.png"}, {"dump": "state.json"}, {"drop": "page.png"},
        {"quit": true}])");
    // Stops the test on a wrong count, because the checks below index up to 9 and would read past
    // the end of a shorter list.
    ASSERT_EQ(steps.size(), 10u);
    using Kind = ScriptStep::Kind;
    EXPECT_EQ(steps[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(steps[0].seconds, 0.5);
    EXPECT_EQ(steps[1].frames, 3);
    EXPECT_EQ(steps[2].name, "HUD/DoneButton");
    EXPECT_EQ(steps[3].touch, RawPointerEvent::Kind::Move);
    EXPECT_EQ(steps[3].from, (Vector2{640, 400}));
    EXPECT_EQ(steps[4].from, (Vector2{600, 400}));
    EXPECT_EQ(steps[4].to, (Vector2{700, 420}));
    EXPECT_EQ(steps[4].steps, 5);
    EXPECT_DOUBLE_EQ(steps[4].seconds, 0.25);
    EXPECT_EQ(steps[5].kind, Kind::DragOver);
    // The script gives this step neither "steps" nor "seconds", so both come from the defaults.
    EXPECT_EQ(steps[5].steps, ScriptStep::DefaultDragSteps);
    EXPECT_DOUBLE_EQ(steps[5].seconds, ScriptStep::DefaultDragSeconds);
    EXPECT_EQ(steps[6].name, "menu.png");
    EXPECT_EQ(steps[7].kind, Kind::Dump);
    EXPECT_EQ(steps[8].kind, Kind::Drop);
    EXPECT_EQ(steps[8].name, "page.png");
    EXPECT_EQ(steps[9].kind, Kind::Quit);
    // Descriptions count from 1, so index 9 reads as step 10.
    EXPECT_EQ(steps[9].Describe(), "step 10 (quit)");
}

TEST(ScriptTest, ReadsPinchAndWheelSteps) {
    const auto steps = ParseScript(R"([
        {"pinch": {"center": [640, 400], "from": 100, "to": 300, "steps": 4}},
        {"pinch": {"center": [10, 20], "from": 300, "to": 80}},
        {"wheel": {"x": 500, "y": 300, "delta": -2.5}}])");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].kind, ScriptStep::Kind::Pinch);
    EXPECT_EQ(steps[0].from, (Vector2{640, 400}));
    // In a pinch the JSON's "from" and "to" are distances, not points, so they land in the span
    // fields, while "center" goes to `from`.
    EXPECT_EQ(steps[0].spanFrom, 100);
    EXPECT_EQ(steps[0].spanTo, 300);
    EXPECT_EQ(steps[0].steps, 4);
    // This pinch also closes, from 300 to 80: the end may be smaller than the start.
    EXPECT_EQ(steps[1].steps, ScriptStep::DefaultPinchSteps);
    EXPECT_EQ(steps[2].kind, ScriptStep::Kind::Wheel);
    EXPECT_EQ(steps[2].from, (Vector2{500, 300}));
    EXPECT_EQ(steps[2].notches, -2.5f);
    EXPECT_EQ(steps[2].Describe(), "step 3 (wheel)");
}

// `json` owns its text because one row is built at run time from long runs of brackets. `message`
// is a fragment of the expected text, not the whole of it.
struct BadScript {
    std::string json;
    const char* message;
};

class BadScriptTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(BadScriptTest, IsRefusedWithAMessageNamingTheFault) {
    // Caught by hand rather than with EXPECT_THROW, since the text of the error is what is tested.
    try {
        ParseScript(GetParam().json);
        FAIL() << "accepted " << GetParam().json;
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// Some rows sit close together on purpose. 1e308 still fits a double and is refused by the range
// of 0 to 3600, while 1e309 does not fit and is refused earlier, as malformed JSON. The last row
// is 100,001 arrays inside each other and must end in a message about depth.
INSTANTIATE_TEST_SUITE_P(
    Table, BadScriptTest,
    ::testing::Values(
        BadScript{R"([{"wait": 1}, )", "malformed JSON"}, BadScript{R"({"wait": 1})", "JSON array"},
        BadScript{R"([{"wait": 1}, {"jump": 2}])", "step 2: unknown step \"jump\""},
        BadScript{R"([{"wait": -1}])", "\"wait\" needs a number"},
        BadScript{R"([{"wait": 1, "frames": 2}])", "unexpected field \"frames\""},
        BadScript{R"([{"frames": "3"}])", "\"frames\" needs a number"},
        BadScript{R"([{"tap": ""}])", "\"tap\" needs a non-empty string"},
        BadScript{R"([{"touch": "press", "x": 1, "y": 2}])", "\"touch\" is \"down\""},
        BadScript{R"([{"touch": "down", "x": 1}])", "needs \"x\" and \"y\""},
        BadScript{R"([{"drag": {"from": [1, 2]}}])", "\"from\" and \"to\""},
        BadScript{R"([{"drag": {"from": [1], "to": [3, 4]}}])", "\"from\" needs [x, y]"},
        BadScript{R"([{"drag_over": "A", "steps": 0}])", "\"steps\" needs a number"},
        BadScript{R"([3])", "a step is an object"},
        BadScript{R"([{"frames": 1e10}])", "\"frames\" needs a number from 0 to 1e+06"},
        BadScript{R"([{"wait": 1e308}])", "\"wait\" needs a number from 0 to 3600"},
        BadScript{R"([{"wait": 1e309}])", "malformed JSON"},
        BadScript{R"([{"drag": {"from": [1, 2], "to": [1e38, 4]}}])", "\"to\" needs a number"},
        BadScript{R"([{"touch": "down", "x": 1e38, "y": 0}])", "\"x\" needs a number"},
        BadScript{R"([{"drag_over": "A", "steps": 1e12}])", "\"steps\" needs a number"},
        BadScript{R"([{"pinch": {"center": [1, 2], "from": 100}}])", "\"center\", \"from\" and \"to\""},
        BadScript{R"([{"pinch": {"center": [1, 2], "from": 0, "to": 9}}])", "\"from\" needs a number from 1"},
        BadScript{R"([{"pinch": {"center": [1, 2], "from": 5, "to": 9, "angle": 3}}])",
                  "unexpected field \"angle\""},
        BadScript{R"([{"wheel": {"x": 1, "y": 2}}])", "\"x\", \"y\" and \"delta\""},
        BadScript{R"([{"wheel": {"x": 1, "y": 2, "delta": 1e6}}])", "\"delta\" needs a number"},
        BadScript{"[" + std::string(100000, '[') + std::string(100000, ']') + "]", "nested deeper"}));

} // namespace
} // namespace engine
