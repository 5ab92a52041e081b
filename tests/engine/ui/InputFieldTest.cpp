/*
 * Checks how an InputField passes its text on to a text component and a placeholder, when it
 * notifies listeners, and how it shortens text that is too long. The fixture wires the parts
 * together and records every notified value, so a test can also prove that nothing was notified.
 */
#include "engine/ui/InputField.h"

#include "UIScene.h"

#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

class InputFieldTest : public UIScene {
protected:
    InputFieldTest()
        : box(Panel("Answer", {100, 100, 300, 60})),
          shown(*Element(box.GetObject(), "Text", {0, 0, 300, 60}).GetObject().AddComponent<Text>()),
          hint(Panel(box.GetObject(), "Placeholder", {0, 0, 300, 60})),
          field(*box.GetObject().AddComponent<InputField>()) {
        field.textComponent = &shown;
        field.placeholder = &hint;
        field.onValueChanged.AddListener([this](const std::string& text) { changes.push_back(text); });
    }

    // Has to stay the first member: the others are built on or below its object during
    // initialisation.
    UIImage& box;
    Text& shown;
    UIImage& hint;
    InputField& field;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, ItsTextComponentShowsTheTextAndThePlaceholderOnlyWhenEmpty) {
    field.SetText("42");
    EXPECT_EQ(shown.GetText(), "42");
    EXPECT_FALSE(hint.Enabled());
    field.SetText("");
    EXPECT_EQ(shown.GetText(), "");
    EXPECT_TRUE(hint.Enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"42", ""}));
}

TEST_F(InputFieldTest, SettingWithoutNotifyChangesTheTextSilently) {
    field.SetTextWithoutNotify("7");
    // The text is already 7, so this is no change and raises no notification either.
    field.SetText("7");
    EXPECT_EQ(shown.GetText(), "7");
    EXPECT_TRUE(changes.empty());
}

TEST_F(InputFieldTest, TheCharacterLimitCutsWholeCharacters) {
    field.characterLimit = 4;
    field.SetText("1234567");
    EXPECT_EQ(field.GetText(), "1234");
    field.characterLimit = 2;
    field.SetText("\xC3\xA9\xC3\xA9\xC3\xA9"); // three two-byte letters
    // Two letters take four bytes; a limit counted in bytes would have kept just one.
    EXPECT_EQ(field.GetText(), "\xC3\xA9\xC3\xA9");
}

} // namespace
