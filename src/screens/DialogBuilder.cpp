/*
 * Assembles a dialog in code: first the stretched root with its controller, then the tint
 * template, then a card whose size is added up from the parts the layout asks for, and last the
 * picture, message and buttons on that card. Picture and message hang from the card's top edge
 * while the buttons stand on its bottom edge, so the same height sums serve for both sizing and
 * placing. The controller receives the panel, the template and the buttons on the way.
 */
#include "screens/DialogBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "kit/layout/AdaptiveLayout.h"
#include "screens/DialogController.h"

#include <algorithm>

namespace tintwell {

namespace {

constexpr float Padding = 56;
constexpr float Spacing = 72;
constexpr float MessageHeight = 96;
constexpr float MessageWidth = 560;

engine::Object& BlockPanelTemplate(engine::RectTransform& dialog, const DialogLayout& layout) {
    engine::RectTransform& block =
        engine::RectTransform::Create(dialog.GetScene(), layout.name + "BlockPanel", &dialog.GetObject());
    // The template itself stays hidden; DialogController clones it at the first show and activates
    // the clone.
    block.GetObject().SetActive(false);
    block.StretchOverParent();
    auto* tint = block.GetObject().AddComponent<engine::UIImage>();
    tint->color = layout.blockColor;
    return block.GetObject();
}

} // namespace

DialogController& BuildDialog(engine::RectTransform& parent, const ScreenWidgets& widgets,
                              const DialogLayout& layout) {
    engine::RectTransform& dialog =
        engine::RectTransform::Create(parent.GetScene(), layout.name, &parent.GetObject());
    dialog.StretchOverParent();
    auto* controller = dialog.GetObject().AddComponent<DialogController>();
    controller->blockPanelTemplate = &BlockPanelTemplate(dialog, layout);

    // The gap is added only between buttons: three of size 136 make a row 3 * 136 + 2 * 72 = 552
    // wide and 136 high.
    float rowWidth = 0, rowHeight = 0;
    for (const DialogButtonLook& look : layout.buttons) {
        rowWidth += (rowWidth > 0 ? Spacing : 0) + look.size;
        rowHeight = std::max(rowHeight, look.size);
    }
    // Each height includes the gap below its part, so an absent part takes no room. Picture 200 +
    // 36 = 236, message 96 + 18 = 114 and a 136 row, with 56 of padding at both ends, give a card
    // 598 high.
    const float pictureHeight = layout.picture ? DialogPictureSize + Spacing * 0.5f : 0;
    const float messageHeight = layout.message.empty() ? 0 : MessageHeight + Spacing * 0.25f;
    const float contentWidth = std::max(rowWidth, layout.message.empty() ? DialogPictureSize : MessageWidth);
    const engine::Vector2 panelSize{contentWidth + 2 * Padding,
                                    pictureHeight + messageHeight + rowHeight + 2 * Padding};
    engine::RectTransform& panel =
        widgets.card(dialog.GetObject(), layout.name + "Panel", panelSize, layout.panelColor);
    // In the middle of the safe area, whatever the screen's shape.
    dialog.GetObject().AddComponent<AdaptiveLayout>()->Place(
        panel, [panelSize](const LayoutFrame& frame) { return frame.Centred(panelSize); });
    controller->mainPanel = &panel.GetObject();

    if (layout.picture) {
        engine::RectTransform& picture =
            engine::RectTransform::Create(parent.GetScene(), layout.name + "Picture", &panel.GetObject());
        picture.SetAnchors({0.5f, 1}, {0.5f, 1});
        picture.SetSizeDelta({DialogPictureSize, DialogPictureSize});
        picture.SetAnchoredPosition({0, -Padding - DialogPictureSize * 0.5f});
        auto* image = picture.GetObject().AddComponent<engine::UIImage>();
        image->sprite = layout.picture;
        image->preserveAspect = true;
        image->raycastTarget = false;
    }
    if (!layout.message.empty()) {
        engine::RectTransform& message =
            engine::RectTransform::Create(parent.GetScene(), layout.name + "Message", &panel.GetObject());
        message.SetAnchors({0.5f, 1}, {0.5f, 1});
        message.SetSizeDelta({MessageWidth, MessageHeight});
        // Measured down from the card's top edge: under a picture the message's centre lies at -56
        // - 236 - 48 = -340, without one at -104.
        message.SetAnchoredPosition({0, -Padding - pictureHeight - MessageHeight * 0.5f});
        auto* text = message.GetObject().AddComponent<engine::Text>();
        text->SetText(layout.message);
        text->SetFontFile(widgets.font.string());
        text->SetFontSize(34);
        text->color = layout.ink;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
    }
    // The buttons sit on the row's middle line, each as large as its look asks.
    float left = -rowWidth * 0.5f;
    // Here left is the next button's left edge, counted from the card's middle. In a row 552 wide
    // it starts at -276, so the first 136 button is centred at -208; the second starts at -68 and
    // is centred at 0.
    for (const DialogButtonLook& look : layout.buttons) {
        engine::Button& button =
            widgets.iconButton(panel.GetObject(), look.name, look.icon, look.face, look.size);
        engine::RectTransform& rect = engine::RectTransform::Of(button.GetObject());
        rect.SetAnchors({0.5f, 0}, {0.5f, 0});
        rect.SetAnchoredPosition({left + look.size * 0.5f, Padding + rowHeight * 0.5f});
        left += look.size + Spacing;
        // The controller answers with positions in this list, so the buttons must be added in
        // layout order.
        controller->buttons.push_back(&button);
    }
    // StartOnce hides the panel too, but only at Start or at the first show; this keeps the card
    // off the screen until then.
    panel.GetObject().SetActive(false);
    return *controller;
}

} // namespace tintwell
