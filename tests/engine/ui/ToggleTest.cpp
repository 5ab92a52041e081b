/*
 * Checks a two-state switch that shows one graphic when on and another when off. The fixture puts
 * the toggle on a panel, hands it both graphics and records each reported state in order. The
 * tests then set the state from code or by a tap and compare the graphics and the record.
 */
#include "engine/ui/Toggle.h"

#include "UIScene.h"

#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

class ToggleTest : public UIScene {
protected:
    ToggleTest()
        : background(Panel("MuteMusic", {100, 100, 100, 100})),
          checkmark(Panel(background.GetObject(), "On", {10, 10, 80, 80})),
          cross(Panel(background.GetObject(), "Off", {10, 10, 80, 80})),
          toggle(*background.GetObject().AddComponent<Toggle>()) {
        toggle.graphic = &checkmark;
        toggle.offGraphic = &cross;
        toggle.onValueChanged.AddListener([this](bool on) { changes.push_back(on); });
        Frames();
    }

    UIImage& background;
    UIImage& checkmark;
    UIImage& cross;
    Toggle& toggle;
    std::vector<bool> changes;
};

TEST_F(ToggleTest, SettingWithoutNotifyShowsTheStateAndRaisesNothing) {
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle.IsOn());
    // No frame has passed since the call, so the setter itself has to switch the graphics.
    EXPECT_TRUE(checkmark.Enabled());
    EXPECT_FALSE(cross.Enabled());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ToggleTest, SettingANewStateNotifiesOnceAndTheSameStateNotAtAll) {
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    // The second true changes nothing and must leave no entry.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(checkmark.Enabled());
    EXPECT_TRUE(cross.Enabled());
}

TEST_F(ToggleTest, ATapFlipsTheToggle) {
    // (150, 150) is the middle of the 100 x 100 background.
    Tap({150, 150});
    EXPECT_TRUE(toggle.IsOn());
    Tap({150, 150});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ToggleTest, ItShowsItsStateWhenEnabled) {
    // Puts both graphics in the wrong state for a toggle that is off, so only enabling it again
    // can set them right.
    checkmark.SetEnabled(true);
    cross.SetEnabled(false);
    toggle.SetEnabled(false);
    toggle.SetEnabled(true);
    EXPECT_FALSE(checkmark.Enabled());
    EXPECT_TRUE(cross.Enabled());
}

} // namespace
