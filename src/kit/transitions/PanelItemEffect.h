#pragma once

#include "engine/ui/TransitionEffectBase.h"

#include <string>

namespace engine {
class Transform;
}

namespace tintwell {

// Base of the carousel effects that change one child of every panel, named by itemName (a child's
// name, or a slash-separated path below the panel).
class PanelItemEffect : public engine::TransitionEffectBase {
public:
    std::string itemName;

protected:
    // The panel's item, or null (reported once) when the panel has none.
    engine::Transform* FindItem(engine::RectTransform& panel);

private:
    bool reportedMissing = false;
};

} // namespace tintwell
