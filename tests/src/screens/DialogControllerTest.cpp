/*
 * Tests how a dialog is shown, answered and hidden. Showing returns a task that finishes with the
 * position of the last button pressed, or -1 when there was none, and the tests move it along by
 * pressing buttons and running frames. While the dialog is up, a block panel lies just before the
 * dialog's branch among the children of a host object. The last tests follow how that host is
 * found by walking up from the dialog's panel.
 */
#include "screens/DialogController.h"

#include "ScreenTestWidgets.h"
#include "screens/DialogBuilder.h"

#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace tintwell {
namespace {

class DialogControllerTest : public ::testing::Test, protected test::ScreenFixture {
protected:
    DialogController& Build(engine::RectTransform& parent) {
        DialogLayout layout;
        layout.name = "CleanDialog";
        // The order here fixes the answers: a press on the confirm button gives 0 and one on the
        // cancel button gives 1.
        layout.buttons = {{"CleanConfirmButton", nullptr, {}}, {"CleanCancelButton", nullptr, {}}};
        DialogController& dialog = BuildDialog(parent, widgets, layout);
        RunFrames(1);
        return dialog;
    }
    engine::Button& Button(DialogController& dialog, int position) { return *dialog.buttons[position].Get(); }

    // Calling Build in a member initialiser works because the ScreenFixture base, with its widgets
    // and canvas, is complete before the members are initialised.
    DialogController& dialog = Build(canvasRect);
};

TEST_F(DialogControllerTest, IsBuiltHiddenWithItsButtonsInAnswerOrder) {
    EXPECT_TRUE(dialog.IsHidden());
    ASSERT_EQ(dialog.buttons.size(), 2u);
    EXPECT_EQ(Button(dialog, 0).GetObject().Name(), "CleanConfirmButton");
    EXPECT_EQ(Button(dialog, 1).GetObject().Name(), "CleanCancelButton");
    EXPECT_GE(engine::RectTransform::Of(Button(dialog, 0).GetObject()).Size().x, 64)
        << "a finger-sized target";
}

TEST_F(DialogControllerTest, PlainFormHidesAtThePressAndGivesItsPosition) {
    std::vector<int> raised;
    dialog.onButtonPressed.AddListener([&](int position) { raised.push_back(position); });
    engine::Task<int> shown = dialog.ShowDialogAsync();
    RunFrames(2);
    EXPECT_TRUE(dialog.IsDisplayed());
    EXPECT_FALSE(shown.IsDone());

    Press(Button(dialog, 1));
    RunFrames(1);
    ASSERT_TRUE(shown.IsDone());
    EXPECT_EQ(shown.Result(), 1);
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_FALSE(dialog.BlockPanelInstance()->ActiveSelf());

    // These presses come after the dialog was hidden, so the recorded list must still hold the
    // single 1 from before, and the stored answer must not change to 0.
    Press(Button(dialog, 1));
    Press(Button(dialog, 0));
    EXPECT_EQ(raised, std::vector<int>{1}) << "a hidden dialog's buttons do nothing";
    EXPECT_EQ(dialog.PressedBtnIndex(), 1) << "the answer stays until the next show";
}

TEST_F(DialogControllerTest, TimedFormHoldsTheDialogForTheDelayAfterTheLastPress) {
    std::vector<int> digits;
    dialog.onButtonPressed.AddListener([&](int position) { digits.push_back(position); });
    int beforeHide = 0;
    // The first function says when to finish, here after three presses. The last one runs once,
    // before the hold is over: beforeHide is already 1 while the dialog is still displayed.
    engine::Task<int> shown = dialog.ShowDialogAsync([&] { return digits.size() == 3; }, [] { return true; },
                                                     0.5f, [&] { ++beforeHide; });
    Press(Button(dialog, 0));
    RunFrames(1);
    Press(Button(dialog, 1));
    Press(Button(dialog, 0));
    RunFrames(1);
    EXPECT_EQ(beforeHide, 1);
    // Twenty-five frames fall inside the half second and ten more go past it, so the two checks
    // bracket the delay. The presses were 0, 1, 0, and the result is the last of them.
    RunFrames(25);
    EXPECT_TRUE(dialog.IsDisplayed()) << "held for half a second";
    EXPECT_FALSE(shown.IsDone());
    RunFrames(10);
    ASSERT_TRUE(shown.IsDone());
    EXPECT_EQ(shown.Result(), 0);
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_EQ(beforeHide, 1);
}

TEST_F(DialogControllerTest, TimedFormEndingWithoutAPressGivesMinusOne) {
    bool done = false;
    // The three-second delay does not hold this show, which ends within a frame of the condition
    // turning true: nothing was pressed, and there is no second function to ask.
    engine::Task<int> shown = dialog.ShowDialogAsync([&] { return done; }, nullptr, 3, nullptr);
    RunFrames(1);
    done = true;
    RunFrames(1);
    ASSERT_TRUE(shown.IsDone());
    EXPECT_EQ(shown.Result(), -1);
    EXPECT_TRUE(dialog.IsHidden());
}

TEST_F(DialogControllerTest, ShowingTwiceReusesTheOneBlockPanel) {
    engine::Task<int> first = dialog.ShowDialogAsync();
    engine::Object* block = dialog.BlockPanelInstance();
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->ActiveInHierarchy());
    Press(Button(dialog, 0));
    RunFrames(1);
    EXPECT_FALSE(block->ActiveSelf());

    engine::Task<int> second = dialog.ShowDialogAsync();
    EXPECT_EQ(dialog.BlockPanelInstance(), block);
    EXPECT_TRUE(block->ActiveInHierarchy());
    Press(Button(dialog, 1));
    RunFrames(1);
    EXPECT_EQ(second.Result(), 1);
    EXPECT_FALSE(block->ActiveSelf());
}

TEST_F(DialogControllerTest, ACopyArmsItsOwnButtonsAndMakesItsOwnBlockPanel) {
    engine::Task<int> original = dialog.ShowDialogAsync();
    Press(Button(dialog, 1));
    RunFrames(1);
    // Copied after the original has answered 1, so that a carried-over answer or a shared panel
    // would show: the copy must start again at -1, with buttons and a block panel of its own.
    auto& copy =
        *scene.Instantiate(dialog.GetObject(), &canvasRect.GetObject())->GetComponent<DialogController>();
    RunFrames(1);
    ASSERT_NE(copy.buttons[0].Get(), dialog.buttons[0].Get());
    engine::Task<int> shown = copy.ShowDialogAsync();
    EXPECT_NE(copy.BlockPanelInstance(), dialog.BlockPanelInstance());
    EXPECT_EQ(copy.BlockPanelInstance()->Parent(), &copy.GetObject());
    EXPECT_EQ(copy.PressedBtnIndex(), -1);
    Press(Button(copy, 0));
    RunFrames(1);
    EXPECT_EQ(shown.Result(), 0);
    EXPECT_EQ(dialog.PressedBtnIndex(), 1) << "the original heard nothing";
}

TEST_F(DialogControllerTest, ASecondShowOfADisplayedDialogChangesNothing) {
    engine::Task<int> first = dialog.ShowDialogAsync();
    // This call ends at once with -1 and leaves the first one waiting, so the later press still
    // answers the first task.
    engine::Task<int> second = dialog.ShowDialogAsync();
    ASSERT_TRUE(second.IsDone());
    EXPECT_EQ(second.Result(), -1);
    EXPECT_TRUE(dialog.IsDisplayed());
    Press(Button(dialog, 0));
    RunFrames(1);
    EXPECT_EQ(first.Result(), 0);
}

TEST_F(DialogControllerTest, AThrowingConditionHidesTheDialogAndEndsTheShowWithIt) {
    int checks = 0;
    engine::Task<int> shown = dialog.ShowDialogAsync(
        [&]() -> bool {
            // The condition is asked for the second time by the end of the first frame. The
            // exception does not escape from RunFrames: the task keeps it and Result throws it,
            // after the dialog and its block panel have been hidden.
            if (++checks == 2)
                throw std::runtime_error("keypad gone");
            return false;
        },
        nullptr, 0, nullptr);
    RunFrames(1);
    ASSERT_TRUE(shown.IsDone());
    EXPECT_THROW(shown.Result(), std::runtime_error);
    EXPECT_TRUE(dialog.IsHidden());
    EXPECT_FALSE(dialog.BlockPanelInstance()->ActiveSelf());
}

TEST_F(DialogControllerTest, TheBlockPanelGoesJustBeforeTheDialogsBranchInTheHost) {
    engine::Task<int> shown = dialog.ShowDialogAsync();
    engine::Object* block = dialog.BlockPanelInstance();
    engine::Object& host = dialog.GetObject();
    EXPECT_EQ(block->Parent(), &host) << "the dialog's own object stretches over the canvas";
    EXPECT_EQ(block->GetSiblingIndex() + 1, dialog.mainPanel->GetSiblingIndex());
    EXPECT_TRUE(engine::RectTransform::Of(*block).StretchesOverParent());
}

TEST_F(DialogControllerTest, TheHostIsTheNearestCanvasOrStretchedPanel) {
    // Canvas > Screen (stretched) > Column (not stretched) > Dialog's panel.
    engine::RectTransform& screen = engine::RectTransform::Create(scene, "Screen", &canvasRect.GetObject());
    screen.StretchOverParent();
    engine::RectTransform& column = engine::RectTransform::Create(scene, "Column", &screen.GetObject());
    engine::RectTransform::Create(scene, "Before", &screen.GetObject());
    // Column was created first and sits at 0; moving it to 1 puts Before ahead of it. The block
    // panel must then take index 1, between the two, and push Column to 2. With Column still
    // first, a panel simply put at the front would pass as well.
    column.GetObject().SetSiblingIndex(1);
    engine::RectTransform& panel = engine::RectTransform::Create(scene, "Panel", &column.GetObject());
    engine::Object* controllerObject = scene.CreateObject("Controller");
    auto* nested = controllerObject->AddComponent<DialogController>();
    nested->mainPanel = &panel.GetObject();
    nested->blockPanelTemplate = dialog.blockPanelTemplate;

    // Receives the host's direct child on the way up from the panel. That is Column both times,
    // since it hangs first under Screen and later under the canvas.
    engine::RectTransform* last = nullptr;
    EXPECT_EQ(nested->FindBestRootToHostBlockPanel(last), &screen);
    EXPECT_EQ(last, &column);

    engine::Task<int> shown = nested->ShowDialogAsync();
    engine::Object* block = nested->BlockPanelInstance();
    EXPECT_EQ(block->Parent(), &screen.GetObject());
    EXPECT_EQ(block->GetSiblingIndex(), 1);
    EXPECT_EQ(column.GetObject().GetSiblingIndex(), 2) << "the dialog's branch moved one place later";

    column.GetObject().SetParent(&canvasRect.GetObject());
    EXPECT_EQ(nested->FindBestRootToHostBlockPanel(last), &canvasRect) << "a canvas hosts";
    EXPECT_EQ(last, &column);
}

struct HostCase {
    engine::Vector2 anchorMin, anchorMax;
    bool canvas;
    bool best;
    // GoogleTest finds this function by its name and uses it to describe a case in its messages.
    friend void PrintTo(const HostCase& c, std::ostream* out) {
        *out << "anchors (" << c.anchorMin.x << ", " << c.anchorMin.y << ")-(" << c.anchorMax.x << ", "
             << c.anchorMax.y << ")" << (c.canvas ? " with a canvas" : "");
    }
};

class BestHostTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(BestHostTest, ACanvasOrAWholeParentStretch) {
    engine::Scene scene;
    engine::RectTransform& parent = engine::RectTransform::Create(scene, "Parent");
    engine::RectTransform& rect = engine::RectTransform::Create(scene, "Rect", &parent.GetObject());
    rect.SetAnchors(GetParam().anchorMin, GetParam().anchorMax);
    if (GetParam().canvas)
        rect.GetObject().AddComponent<engine::Canvas>();
    EXPECT_EQ(DialogController::IsBestHost(rect), GetParam().best);
}

// The second and third cases bracket the tolerance: anchors off by a millionth still count as a
// full stretch, off by a thousandth they do not. The fifth repeats the centred anchors of the
// fourth with a canvas, which alone turns the answer to true. The last spans the full width but no
// height, so both axes must stretch.
INSTANTIATE_TEST_SUITE_P(Cases, BestHostTest,
                         ::testing::Values(HostCase{{0, 0}, {1, 1}, false, true},
                                           HostCase{{0.000001f, 0}, {1, 0.999999f}, false, true},
                                           HostCase{{0.001f, 0}, {1, 1}, false, false},
                                           HostCase{{0.5f, 0.5f}, {0.5f, 0.5f}, false, false},
                                           HostCase{{0.5f, 0.5f}, {0.5f, 0.5f}, true, true},
                                           HostCase{{0, 0}, {1, 0}, false, false}));

} // namespace
} // namespace tintwell
