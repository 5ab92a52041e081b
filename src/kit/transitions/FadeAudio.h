#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/TransitionEffectBase.h"

#include <vector>

namespace engine {
class Object;
}

namespace tintwell {

// Carousel effect: a category panel's music follows its value, and the panel is in focus above 0.9.
// A value equal to the last one handled for that panel (0 at first) changes nothing.
class FadeAudio : public engine::ComponentOf<FadeAudio, engine::TransitionEffectBase> {
public:
    void OnTransition(engine::RectTransform& panel, float value) override;

private:
    struct PanelValue {
        engine::Handle<engine::Object> panel;
        float oldValue = 0;
    };
    PanelValue& Entry(engine::Object& panel);

    // Kept per panel: with one value shared by all panels, a panel whose value matched its neighbour's
    // would be skipped and could stay in focus off centre.
    std::vector<PanelValue> oldValues;
    bool reportedMissing = false;
};

} // namespace tintwell
