/*
 * Drives a button with simulated pointer events and checks what counts as a click, how the press
 * is shown and how a scroll view takes over a gesture. The fixture places one button at x
 * 100..300, y 100..200 and counts two kinds of listener separately. The tests then send events and
 * read the counters, the tint or the scale.
 */
#include "engine/ui/Button.h"

#include "UIScene.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;
using namespace engine::testing;

namespace {

using Kind = RawPointerEvent::Kind;

class ButtonTest : public UIScene {
protected:
    ButtonTest()
        : image(Panel("Play", {100, 100, 200, 100})), button(*image.GetObject().AddComponent<Button>()) {
        button.onClick.AddPersistentListener([this] { ++persistentClicks; });
        button.onClick.AddListener([this] { ++clicks; });
        Frames();
    }

    // Declared before button because members are initialised in this order and button is added to
    // this image's object.
    UIImage& image;
    Button& button;
    int clicks = 0;
    int persistentClicks = 0;
};

TEST_F(ButtonTest, ATapRaisesOnClickOnceForEveryListener) {
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(persistentClicks, 1);
}

TEST_F(ButtonTest, ALiftOutsideTheButtonIsNoClick) {
    Pointer(Kind::Down, {150, 150});
    Pointer(Kind::Move, {152, 150});
    Pointer(Kind::Up, {600, 600});
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ANonInteractableButtonIgnoresTapsAndLooksDisabled) {
    button.SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(image.StateTint(), button.colors.disabledColor);
}

TEST_F(ButtonTest, ColourTintShowsThePressWhileTheFingerIsDown) {
    Pointer(Kind::Down, {150, 150});
    EXPECT_EQ(image.StateTint(), button.colors.pressedColor);
    Pointer(Kind::Up, {150, 150});
    EXPECT_EQ(image.StateTint(), button.colors.normalColor);
}

TEST_F(ButtonTest, AScalePunchShrinksTheTargetWhilePressedAndRestoresIt) {
    button.transition = SelectableTransition::ScalePunch;
    // Starting from a scale other than 1 tells restoring the old scale apart from resetting it to
    // 1.
    image.GetTransform().SetLocalScale({2, 2, 1});
    Pointer(Kind::Down, {150, 150});
    // The press multiplies the target's own scale by 0.9: 2 becomes 1.8 and 1 becomes 0.9.
    EXPECT_EQ(image.GetTransform().LocalScale(), (Vector3{1.8f, 1.8f, 0.9f}));
    EXPECT_EQ(image.StateTint(), Color::White());
    Pointer(Kind::Up, {150, 150});
    EXPECT_EQ(image.GetTransform().LocalScale(), (Vector3{2, 2, 1}));
}

TEST_F(ButtonTest, ADragThatScrollsDoesNotPressTheButtonUnderIt) {
    UIImage& viewport = Panel("Viewport", {0, 300, 1280, 300});
    auto* scroll = viewport.GetObject().AddComponent<ScrollRect>();
    RectTransform& content = Element(viewport.GetObject(), "Content", {0, 0, 3000, 300});
    scroll->content = &content;
    scroll->vertical = false;
    // Without inertia the content stops where the finger leaves it, so the offset can be compared
    // with the drag's length.
    scroll->inertia = false;
    UIImage& item = Panel(content.GetObject(), "Item", {100, 100, 200, 100});
    int itemClicks = 0;
    item.GetObject().AddComponent<Button>()->onClick.AddListener([&] { ++itemClicks; });
    Frames();

    // The item covers x 100..300 and y 400..500 on screen, so the drag starts on its button and
    // moves 200 to the left.
    Drag({200, 450}, {0, 450});

    EXPECT_EQ(itemClicks, 0);
    EXPECT_NEAR(content.AnchoredPosition().x, -200, 1);
    EXPECT_EQ(item.StateTint(), Color::White());
}

} // namespace
