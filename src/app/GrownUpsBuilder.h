#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class Button;
class RectTransform;
class Slider;
class Sprite;
class Text;
class Toggle;
} // namespace engine

namespace tintwell {

class GrownUpsController;
class ShapeSprites;
class WidgetFactory;

struct GrownUpsLook {
    std::string font;
    std::shared_ptr<engine::Sprite> closeIcon, leftHandedOn, leftHandedOff;
};

// The corner's controls, for the composition root to bind.
struct GrownUpsParts {
    GrownUpsController* controller = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* quitButton = nullptr;
    engine::Slider* musicVolume = nullptr;
    engine::Slider* effectsVolume = nullptr;
    engine::Toggle* leftHanded = nullptr;
    engine::Button* termsButton = nullptr;
    engine::Button* deleteButton = nullptr;
    engine::Button* timeLapsePrevious = nullptr;
    engine::Button* timeLapseNext = nullptr;
    engine::Button* timeLapseSave = nullptr;
    engine::Text* timeLapsePage = nullptr;
    engine::Text* timeLapseStatus = nullptr;
    // One per link name, in name order: "GrownUpsLink" + the name.
    std::map<std::string, engine::Button*> linkButtons;
};

// Builds the grown-ups' corner under `canvas`: "GrownUps" carries the controller; its panel
// "GrownUpsPanel" covers the screen with a card of "GrownUpsMusicVolume", "GrownUpsEffectsVolume"
// (sliders), "GrownUpsLeftHanded" (a toggle), the time-lapse's "GrownUpsTimeLapsePrevious",
// "GrownUpsTimeLapsePage" (a text), "GrownUpsTimeLapseNext", "GrownUpsTimeLapseSave" and
// "GrownUpsTimeLapseStatus" (a text), "GrownUpsTermsButton", "GrownUpsDeleteButton", the link buttons and
// "GrownUpsCloseButton", and "GrownUpsQuitButton" across from it. Hidden from its first frame on.
GrownUpsParts BuildGrownUps(engine::RectTransform& canvas, WidgetFactory& widgets, ShapeSprites& shapes,
                            const GrownUpsLook& look,
                            const std::map<std::string, std::string, std::less<>>& links);

} // namespace tintwell
