#pragma once

#include "data/AnimationAsset.h"

#include <memory>
#include <string>

namespace engine {
class RectTransform;
class Sprite;
} // namespace engine

namespace tintwell {

class ParentalGateController;
class WidgetFactory;

struct ParentalGateLook {
    std::string font;
    std::shared_ptr<engine::Sprite> deleteIcon, closeIcon;
    // Played on the entry after a wrong number.
    std::shared_ptr<const AnimationAsset> wrongAnswer;
};

constexpr float GateKeySize = 96;

// Builds the parental gate under `canvas`: "ParentalGate" carries the gate and its dialog; its panel
// "GatePanel" shows the request, the number in words ("GateNumber"), the entry ("GateEntry") and big
// keys "GateKey0".."GateKey9", "GateDelete" and "GateClose", which are the dialog's buttons in that
// order. Hidden from its first frame on.
ParentalGateController& BuildParentalGate(engine::RectTransform& canvas, WidgetFactory& widgets,
                                          const ParentalGateLook& look);

} // namespace tintwell
