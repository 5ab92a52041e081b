/*
 * Adds two optional links to a painting screen that already exists: a rate-us button and a
 * cross-promotion area. Both get their position from LinkPlace, which puts an object on the HUD's
 * panel and registers a layout rule that moves it to its slot of HudArrangement. The HUD must
 * therefore be built first, with its undo button and layout set in HudParts.
 */
#include "app/HudLinksBuilder.h"

#include "app/HudArrangement.h"
#include "app/HudBuilder.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kit/animated/Animated.h"
#include "kit/layout/AdaptiveLayout.h"
#include "screens/CrossPromoController.h"

namespace tintwell {

namespace {

constexpr float LinkSize = HudArrangement::LinkSize;
constexpr engine::Color RateUsFace{1.00f, 0.88f, 0.45f, 1};
constexpr engine::Color CrossPromoFace{0.72f, 0.60f, 0.95f, 1};

using Slot = engine::Rect HudArrangement::*;

// A place on the HUD's panel that follows the arrangement's `slot` at every layout.
engine::RectTransform& LinkPlace(const HudParts& hud, std::string name, Slot slot) {
    // The panel is reached as the undo button's parent, so that button must still sit directly on
    // it.
    engine::Object& panel = *engine::RectTransform::Of(hud.undoButton->GetObject()).GetObject().Parent();
    // The zero anchor and position are only a start; the rule below sets the real place.
    engine::RectTransform& place =
        UiElements::Placed(panel, std::move(name), {0, 0}, {0, 0}, {LinkSize, LinkSize});
    // Under the blocker that keeps touches off the controls while a page is being left.
    if (const engine::Object* blocker = panel.FindChild("LeavingInputBlocker"))
        place.GetObject().SetSiblingIndex(blocker->GetSiblingIndex());
    // The layout keeps this rule, so it holds a handle and not a reference: once the place is
    // destroyed the rule does nothing.
    hud.layout->AddRule(
        [place = engine::Handle<engine::RectTransform>(&place), slot](const LayoutFrame& frame) {
            if (place)
                AdaptiveLayout::PlaceOn(*place, HudArrangement::For(frame, 1, true).*slot);
        });
    return place;
}

} // namespace

engine::Button& BuildRateUsButton(const HudParts& hud, WidgetFactory& widgets, const HudLinksLook& look) {
    engine::RectTransform& place = LinkPlace(hud, "RateUsPlace", &HudArrangement::rateUs);
    return widgets.IconButton(place.GetObject(), "RateUsButton", look.rateUsIcon, RateUsFace, LinkSize,
                              {0.5f, 0.5f}, {0, 0});
}

CrossPromoController& BuildCrossPromoArea(const HudParts& hud, WidgetFactory& widgets,
                                          const HudLinksLook& look) {
    engine::RectTransform& area = LinkPlace(hud, "CrossPromoArea", &HudArrangement::crossPromo);
    auto* animated = area.GetObject().AddComponent<Animated>();
    // Without an animation the component is still added, because the controller is given it below.
    if (look.crossPromoShown)
        animated->animationAsset = {look.crossPromoShown};

    // Out of the area: the area's buttons are the live links, which a new skin replaces.
    engine::Object& templates =
        UiElements::Stretched(*area.GetObject().Parent(), "CrossPromoTemplates").GetObject();
    // Inactive, so the template itself is not seen on the panel.
    templates.SetActive(false);
    engine::Button& link = widgets.IconButton(templates, "CrossPromoButtonTemplate", look.crossPromoIcon,
                                              CrossPromoFace, LinkSize, {0.5f, 0.5f}, {0, 0});

    auto* controller = area.GetObject().AddComponent<CrossPromoController>();
    controller->crossPromotionArea = animated;
    controller->content = &area.GetObject();
    controller->linkTemplate = &link.GetObject();
    return *controller;
}

} // namespace tintwell
