#pragma once

#include "screens/ScreenWidgets.h"

#include <memory>
#include <string>

namespace tintwell {

class PlayerPrefsController;
class TermsAndConditionController;

struct TermsLayout {
    std::string title = "Hello, grown-ups!";
    std::string text =
        "Tintwell is a colouring app for young children. Paintings and settings are kept on this device, "
        "and clearing the app's data removes them. When it starts, Tintwell checks whether the device is "
        "online. Please read these terms, then tap the big tick to accept them and start painting.";
    std::shared_ptr<engine::Sprite> acceptIcon; // a tick
    engine::Color acceptFace{0.40f, 0.78f, 0.42f, 1};
    engine::Color cardColor = engine::Color::White();
    engine::Color backdrop{0.53f, 0.81f, 0.98f, 1};
    engine::Color ink{0.26f, 0.24f, 0.36f, 1};
};

constexpr float TermsAcceptButtonSize = 152;

// Builds the terms panel under `parent`: "TermsAndConditions", stretched over the parent, carries the
// controller; "TermsPanel" covers the screen (swallowing input) with a card of the title, the text and
// the accept button "TermsAcceptButton". The panel starts hidden: the start-up sequence shows it.
TermsAndConditionController& BuildTermsPanel(engine::RectTransform& parent, const ScreenWidgets& widgets,
                                             const TermsLayout& layout, PlayerPrefsController& prefs);

} // namespace tintwell
