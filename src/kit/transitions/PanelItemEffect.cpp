/*
 * Walks itemName down from the panel, one child per path segment, for the effects that change a
 * single item.
 */
#include "kit/transitions/PanelItemEffect.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <string_view>

namespace tintwell {

engine::Transform* PanelItemEffect::FindItem(engine::RectTransform& panel) {
    engine::Object* item = &panel.GetObject();
    std::string_view rest = itemName;
    // For "a/b" the first pass finds a and leaves "b"; the second finds b and leaves nothing. A
    // missing child ends the walk with null.
    while (item && !rest.empty()) {
        const auto slash = rest.find('/');
        item = item->FindChild(rest.substr(0, slash));
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    // An empty itemName leaves the walk at the panel itself, which counts as not found.
    if (item && item != &panel.GetObject())
        return &item->GetTransform();
    // An authoring error; the carousel runs every frame, so it is told once.
    if (!reportedMissing)
        engine::Log::Error("carousel effect: panel \"" + panel.GetObject().Name() + "\" has no child \"" +
                           itemName + "\"");
    reportedMissing = true;
    return nullptr;
}

} // namespace tintwell
