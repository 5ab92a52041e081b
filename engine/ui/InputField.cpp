/*
 * Both setters end in SetTextWithoutNotify, which cuts the text and refreshes the text component
 * and the placeholder; SetText adds the change event.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Cuts after `limit` characters, never inside a UTF-8 sequence.
std::string Limited(std::string text, int limit) {
    if (limit <= 0)
        return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // UTF-8 continuation bytes look like 10xxxxxx, so other bytes start a character: with
        // limit 2, "aéb" is cut at byte 3.
        bool startsCharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > limit) {
            text.resize(i);
            break;
        }
    }
    return text;
}

} // namespace

void InputField::SetText(std::string text) {
    std::string before = text_;
    SetTextWithoutNotify(std::move(text));
    // Compared after the cut, so input that only exceeds the limit raises no event.
    if (text_ != before)
        onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limited(std::move(text), characterLimit);
    Show();
}

void InputField::Show() {
    if (Text* shown = textComponent.Get())
        shown->SetText(text_);
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text_.empty());
}

} // namespace engine
