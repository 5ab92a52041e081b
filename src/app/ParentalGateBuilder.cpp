/*
 * Assembles the gate as a stretched root with a dialog, a dimming block and a card, and fills the
 * card from top to bottom: prompt, number, entry, keypad. Vertical positions are distances from
 * the card's top edge, negated because y grows upwards, and the panel's height is the sum of the
 * same constants. The dialog receives the keys as a list whose order matters, and the gate
 * component is added at the end and linked to the dialog and the parts.
 */
#include "app/ParentalGateBuilder.h"

#include "app/AppTheme.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "kit/animated/Animated.h"
#include "screens/DialogController.h"
#include "screens/ParentalGateController.h"

#include <string>

namespace tintwell {

namespace {

constexpr float KeyGap = 16;
constexpr float Padding = 28;
constexpr float PromptHeight = 40;
constexpr float NumberHeight = 64;
constexpr float EntryHeight = 80;
constexpr float KeypadWidth = 3 * GateKeySize + 2 * KeyGap;
constexpr float KeypadHeight = 4 * GateKeySize + 3 * KeyGap;
// The height is 56 + 40 + 64 + 80 + 432 + 48 = 720, so the card is square. Of the three gaps, one
// lies above the entry and two below it. A part added to the column needs its height added here
// too.
constexpr engine::Vector2 PanelSize{720, Padding * 2 + PromptHeight + NumberHeight + EntryHeight +
                                             KeypadHeight + 3 * KeyGap};
constexpr engine::Color KeyFace{0.93f, 0.94f, 0.99f, 1};
constexpr engine::Color EntryFace{0.97f, 0.97f, 1.00f, 1};

engine::Text& Label(engine::Object& panel, std::string name, float top, float height, std::string text,
                    const std::string& font, float size) {
    engine::RectTransform& rect =
        UiElements::Placed(panel, std::move(name), {0.5f, 1}, {0, -top}, {PanelSize.x - 2 * Padding, height});
    return UiElements::AddText(rect, std::move(text), font, size, AppTheme::Ink);
}

// The digits 1-9 in rows as on a phone, then 0 and delete.
engine::Vector2 KeyPosition(int index, float keypadTop) {
    // The twelve cells count row by row: key 1 takes cell 0, key 9 cell 8, key 0 the middle of the
    // last row (10) and delete the place to its right (11). Cell 9 stays empty.
    const int cell = index == 0 ? 10 : index == ParentalGateController::DeleteIndex ? 11 : index - 1;
    // The result is the key's centre. The columns fall at x = -112, 0 and 112; with the keypad's
    // top at 260, key 0 lands at (0, -644).
    const float x =
        -KeypadWidth / 2 + GateKeySize / 2 + static_cast<float>(cell % 3) * (GateKeySize + KeyGap);
    const float y = -keypadTop - GateKeySize / 2 - static_cast<float>(cell / 3) * (GateKeySize + KeyGap);
    return {x, y};
}

} // namespace

ParentalGateController& BuildParentalGate(engine::RectTransform& canvas, WidgetFactory& widgets,
                                          const ParentalGateLook& look) {
    engine::RectTransform& root = UiElements::Stretched(canvas.GetObject(), "ParentalGate");
    auto* dialog = root.GetObject().AddComponent<DialogController>();
    engine::RectTransform& block = UiElements::Stretched(root.GetObject(), "GateBlockPanel");
    UiElements::AddImage(block, nullptr, {0.13f, 0.15f, 0.30f, 0.75f});
    block.GetObject().SetActive(false);
    dialog->blockPanelTemplate = &block.GetObject();

    engine::RectTransform& panel = widgets.Card(root.GetObject(), "GatePanel", {0.5f, 0.5f}, {0, 0},
                                                PanelSize, AppTheme::Card, AppTheme::PanelRadius);
    dialog->mainPanel = &panel.GetObject();
    engine::Object& face = panel.GetObject();

    Label(face, "GatePrompt", Padding, PromptHeight, "Grown-ups: type this number", look.font, 28);
    engine::Text& number = Label(face, "GateNumber", Padding + PromptHeight, NumberHeight, "", look.font, 44);

    const float entryTop = Padding + PromptHeight + NumberHeight + KeyGap;
    engine::RectTransform& entry = UiElements::Placed(
        face, "GateEntry", {0.5f, 1}, {0, -entryTop - EntryHeight / 2}, {KeypadWidth, EntryHeight});
    // Matches the position above, which is given for the entry's middle; another pivot would shift
    // the entry.
    entry.SetPivot({0.5f, 0.5f});
    UiElements::AddImage(entry, nullptr, EntryFace).raycastTarget = false;
    engine::RectTransform& entryText = UiElements::Stretched(entry.GetObject(), "GateEntryText");
    auto* field = entry.GetObject().AddComponent<engine::InputField>();
    field->textComponent = &UiElements::AddText(entryText, "", look.font, 56, AppTheme::Ink);
    field->characterLimit = ParentalGateController::maxCharacters;
    auto* shake = entry.GetObject().AddComponent<Animated>();
    // Without an animation the component still exists for the gate to refer to, with nothing
    // assigned to it here.
    if (look.wrongAnswer)
        shake->animationAsset = {look.wrongAnswer};

    const float keypadTop = entryTop + EntryHeight + KeyGap * 2;
    // The index is the digit as well as the place in the dialog's list, so the loop has to keep
    // its order, and the close button has to follow delete.
    for (int index = 0; index <= ParentalGateController::DeleteIndex; ++index) {
        const engine::Vector2 at = KeyPosition(index, keypadTop);
        engine::Button& key =
            index == ParentalGateController::DeleteIndex
                ? widgets.IconButton(face, "GateDelete", look.deleteIcon, AppTheme::UndoFace, GateKeySize,
                                     {0.5f, 1}, at)
                : widgets.TextButton(face, "GateKey" + std::to_string(index), std::to_string(index),
                                     look.font, KeyFace, {GateKeySize, GateKeySize}, {0.5f, 1}, at);
        // KeyPosition gives centres, so the pivot has to be the middle for the gaps to come out
        // even.
        engine::RectTransform::Of(key.GetObject()).SetPivot({0.5f, 0.5f});
        dialog->buttons.push_back(&key);
    }
    engine::Button& close = widgets.IconButton(face, "GateClose", look.closeIcon, AppTheme::CleanFace, 80,
                                               {1, 1}, {-Padding / 2, -Padding / 2});
    dialog->buttons.push_back(&close);

    auto* gate = root.GetObject().AddComponent<ParentalGateController>();
    gate->dialogController = dialog;
    gate->requestedNumberText = &number;
    gate->inputField = field;
    gate->textArea = shake;
    // Only the panel is hidden; the root, with the dialog and the gate on it, stays active.
    panel.GetObject().SetActive(false);
    return *gate;
}

} // namespace tintwell
