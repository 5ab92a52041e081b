#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

// A line of entered text, shown through its text component; the placeholder graphic shows while it is
// empty. The text is set by code (a keypad's buttons); characterLimit (0: none) cuts what is longer.
class InputField final : public ComponentOf<InputField> {
public:
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

protected:
    void OnEnable() override { Show(); }

private:
    void Show();

    std::string text_;
};

} // namespace engine
