/*
 * Looks up the text element when none is held and writes the framed value, doing nothing if none
 * exists.
 */
#include "kit/layout/TextSetter.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace tintwell {

void TextSetter::SetText(std::string_view text) {
    if (!target)
        target = GetComponent<engine::Text>();
    if (auto* shown = target.Get())
        shown->SetText(prefix + " " + std::string(text) + " " + suffix);
}

} // namespace tintwell
