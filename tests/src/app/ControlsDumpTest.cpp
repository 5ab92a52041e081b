/*
 * Checks which buttons ControlsDump lists, using a canvas where units are screen pixels. Each test
 * lays out buttons and panels, and Listed runs a frame, writes the dump into JSON and returns the
 * names under "controls".
 */
#include "app/ControlsDump.h"

#include "engine/ui/Button.h"
#include "tests/engine/ui/UIScene.h"

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace tintwell {
namespace {

using engine::Rect;

class ControlsDumpTest : public engine::testing::UIScene {
protected:
    // Panel puts a UIImage on the object and the Button joins it there. `area` is relative to the
    // parent's lower-left corner.
    engine::Button& ButtonAt(engine::Object& parent, const char* name, Rect area) {
        return *Panel(parent, name, area).GetObject().AddComponent<engine::Button>();
    }
    engine::Button& ButtonAt(const char* name, Rect area) {
        return ButtonAt(canvas->GetObject(), name, area);
    }

    std::set<std::string> Listed() {
        Frames();
        nlohmann::json state;
        ControlsDump{}.Write(scene, state);
        std::set<std::string> names;
        for (const auto& [name, rect] : state["controls"].items())
            names.insert(name);
        return names;
    }
};

TEST_F(ControlsDumpTest, AControlIsListedOnlyWhenATapAtItsCentreReachesIt) {
    ButtonAt("Alone", {50, 50, 100, 100});
    // Drawn later, so in front, over the first one's centre.
    ButtonAt("Behind", {300, 50, 100, 100});
    // Covers x 330 to 430, which takes in the centre of Behind at (350, 100). Its own centre,
    // (380, 100), is free.
    ButtonAt("InFront", {330, 50, 100, 100});
    // A picture on a button passes the tap up to it.
    Panel(ButtonAt("WithIcon", {600, 50, 100, 100}).GetObject(), "Icon", {10, 10, 80, 80});
    ButtonAt("UnderPanel", {800, 50, 100, 100});
    // A sibling of the button and not its child, so a tap it catches at (850, 100) has no way up
    // to UnderPanel.
    Panel("Cover", {780, 30, 140, 140});
    engine::Button& outer = ButtonAt("Outer", {50, 300, 200, 200});
    // Both centres fall on (150, 400): Outer's is 50 + 100 across and 300 + 100 up, Inner's is 50
    // + 50 + 50 across and 300 + 50 + 50 up. The inner button takes the tap, so the outer one
    // isn't listed.
    ButtonAt(outer.GetObject(), "Inner", {50, 50, 100, 100});

    EXPECT_EQ(Listed(), (std::set<std::string>{"Alone", "InFront", "WithIcon", "Inner"}));
}

TEST_F(ControlsDumpTest, AControlThatTakesNoTapsIsNotListed) {
    // Nothing covers either button, so only its own state can keep it off the list.
    ButtonAt("Idle", {50, 50, 100, 100}).SetInteractable(false);
    engine::Button& hidden = ButtonAt("Hidden", {300, 50, 100, 100});
    hidden.GetObject().SetActive(false);
    EXPECT_TRUE(Listed().empty());
}

} // namespace
} // namespace tintwell
