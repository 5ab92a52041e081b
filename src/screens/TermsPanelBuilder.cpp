/*
 * Builds the terms panel from the shared widgets and wires it to its controller. The root holds
 * the controller, the panel below it holds the backdrop and the layout, and the card holds the
 * title, text and button. The card's contents are anchored to its edges, so they follow when the
 * layout gives the card another size.
 */
#include "screens/TermsPanelBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "kit/layout/AdaptiveLayout.h"
#include "screens/TermsAndConditionController.h"
#include "services/PlayerPrefsController.h"

#include <algorithm>

namespace tintwell {

namespace {

constexpr engine::Vector2 CardSize{900, 620};
constexpr float CardPortraitHeight = 760;
constexpr float Margin = 20;

// The card in the middle of the safe area: wide in landscape, as wide as the screen allows in
// portrait, never beyond the safe area.
engine::Rect CardBox(const LayoutFrame& frame) {
    // In a landscape safe area of 1920 by 1080 the room is 1880 by 1040 and the card keeps 900 by
    // 620. In portrait at 1080 by 1920 it becomes 1040 by 760. At 800 by 600 both sides are cut
    // down to the room, 760 by 560.
    const engine::Vector2 room{frame.safe.width - 2 * Margin, frame.safe.height - 2 * Margin};
    const engine::Vector2 wanted = frame.Portrait() ? engine::Vector2{room.x, CardPortraitHeight} : CardSize;
    return frame.Centred({std::min(wanted.x, room.x), std::min(wanted.y, room.y)});
}
constexpr float Padding = 56;
constexpr float TitleHeight = 64;

engine::Text& AddText(engine::RectTransform& card, std::string name, const std::filesystem::path& font,
                      float size, std::string text, engine::Color ink, engine::TextAnchor alignment) {
    engine::RectTransform& rect =
        engine::RectTransform::Create(card.GetScene(), std::move(name), &card.GetObject());
    auto* label = rect.GetObject().AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontFile(font.string());
    label->SetFontSize(size);
    label->color = ink;
    label->alignment = alignment;
    // Labels take no presses, so they cannot get in the way of the controls around them.
    label->raycastTarget = false;
    return *label;
}

} // namespace

TermsAndConditionController& BuildTermsPanel(engine::RectTransform& parent, const ScreenWidgets& widgets,
                                             const TermsLayout& layout, PlayerPrefsController& prefs) {
    engine::Scene& scene = parent.GetScene();
    engine::RectTransform& root =
        engine::RectTransform::Create(scene, "TermsAndConditions", &parent.GetObject());
    root.StretchOverParent();
    auto* controller = root.GetObject().AddComponent<TermsAndConditionController>();
    controller->playerPrefsController = &prefs;

    engine::RectTransform& panel = engine::RectTransform::Create(scene, "TermsPanel", &root.GetObject());
    panel.StretchOverParent();
    panel.GetObject().AddComponent<engine::UIImage>()->color = layout.backdrop;
    controller->termsAndconditionsPanel = &panel.GetObject();

    engine::RectTransform& card = widgets.card(panel.GetObject(), "TermsCard", CardSize, layout.cardColor);
    // CardBox is passed as a function, so the box is worked out from the frame the layout supplies
    // instead of being fixed here.
    panel.GetObject().AddComponent<AdaptiveLayout>()->Place(card, CardBox);

    engine::Text& title = AddText(card, "TermsTitle", widgets.font, 44, layout.title, layout.ink,
                                  engine::TextAnchor::MiddleCenter);
    engine::RectTransform& titleRect = engine::RectTransform::Of(title.GetObject());
    // Anchored along the card's top edge. The size delta of -112 makes a 900 wide card's title 788
    // wide, and the offset of -88 lets it fill 56 to 120 below the edge when the pivot is centred.
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.SetSizeDelta({-2 * Padding, TitleHeight});
    titleRect.SetAnchoredPosition({0, -Padding - TitleHeight * 0.5f});

    engine::Text& body = AddText(card, "TermsText", widgets.fontRegular, 28, layout.text, layout.ink,
                                 engine::TextAnchor::UpperCenter);
    engine::RectTransform& bodyRect = engine::RectTransform::Of(body.GetObject());
    bodyRect.SetAnchors({0, 0}, {1, 1});
    // Leaves 264 at the bottom for the button and its padding, and 148 at the top for the title. A
    // card 620 high thus has 208 left for the text, one 760 high has 348.
    bodyRect.SetOffsetMin({Padding, 2 * Padding + TermsAcceptButtonSize});
    bodyRect.SetOffsetMax({-Padding, -Padding - TitleHeight - Padding * 0.5f});

    engine::Button& accept = widgets.iconButton(card.GetObject(), "TermsAcceptButton", layout.acceptIcon,
                                                layout.acceptFace, TermsAcceptButtonSize);
    engine::RectTransform& acceptRect = engine::RectTransform::Of(accept.GetObject());
    acceptRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    // The centre sits 132 above the bottom edge, so the button spans 56 to 208 and stays 56 clear
    // of the text.
    acceptRect.SetAnchoredPosition({0, Padding + TermsAcceptButtonSize * 0.5f});
    controller->acceptButton = &accept;

    // Only the panel is hidden; the root with the controller stays active.
    panel.GetObject().SetActive(false);
    return *controller;
}

} // namespace tintwell
