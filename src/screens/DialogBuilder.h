#pragma once

#include "screens/ScreenWidgets.h"

#include <memory>
#include <string>
#include <vector>

namespace tintwell {

class DialogController;

constexpr float DialogButtonSize = 136;

struct DialogButtonLook {
    std::string name; // the automation name, e.g. "CleanConfirmButton"
    std::shared_ptr<engine::Sprite> icon;
    engine::Color face = engine::Color::White();
    float size = DialogButtonSize; // the button's side
};

struct DialogLayout {
    std::string name; // of the dialog's own object, e.g. "CleanDialog"
    // What the dialog asks about, shown large above the buttons; none shows the buttons alone.
    std::shared_ptr<engine::Sprite> picture;
    // A line or two for the grown-ups under the picture; empty shows none.
    std::string message;
    // In answer order: position 0 first, from the left.
    std::vector<DialogButtonLook> buttons;
    engine::Color panelColor = engine::Color::White();
    engine::Color ink{0.26f, 0.24f, 0.36f, 1};
    engine::Color blockColor{0.13f, 0.15f, 0.30f, 0.55f};
};

constexpr float DialogPictureSize = 200;

// Builds a modal dialog under `parent` (a canvas or a screen-covering panel): the dialog's object,
// stretched over the parent, carries the controller; its main panel is a card in the middle with the
// picture and a row of buttons; the block panel template is a screen-covering tint that swallows
// input. Hidden from its first frame on.
DialogController& BuildDialog(engine::RectTransform& parent, const ScreenWidgets& widgets,
                              const DialogLayout& layout);

} // namespace tintwell
