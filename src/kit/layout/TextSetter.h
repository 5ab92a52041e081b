#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace tintwell {

// Writes a value framed by a fixed prefix and suffix into the text element on its object; meant to be
// bound to an event that carries a string.
class TextSetter : public engine::ComponentOf<TextSetter> {
public:
    // The text element on the same object, found at the first SetText unless given.
    engine::Handle<engine::Text> target;
    std::string prefix;
    std::string suffix;

    // Shows prefix, a space, the text, a space and the suffix; both spaces are always written.
    void SetText(std::string_view text);
};

} // namespace tintwell
