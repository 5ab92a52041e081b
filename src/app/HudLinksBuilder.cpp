#include "app/HudLinksBuilder.h"

#include "app/AppTheme.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "kit/animated/Animated.h"
#include "screens/CrossPromoController.h"

namespace tintwell {

namespace {

constexpr float LinkSize = 96;
// Halfway between the undo button and the buttons above and below it.
constexpr float ColumnStep = 162;
constexpr engine::Color RateUsFace{1.00f, 0.88f, 0.45f, 1};
constexpr engine::Color CrossPromoFace{0.72f, 0.60f, 0.95f, 1};

// A place in the column at `step` steps from the column's button: anchored as it is, centred.
engine::RectTransform& ColumnPlace(engine::Button& column, std::string name, float step) {
    engine::RectTransform& reference = engine::RectTransform::Of(column.GetObject());
    engine::Object& panel = *column.GetObject().Parent();
    const engine::Vector2 centre{reference.AnchoredPosition().x +
                                     (0.5f - reference.Pivot().x) * reference.SizeDelta().x,
                                 step * ColumnStep};
    engine::RectTransform& place =
        UiElements::Placed(panel, std::move(name), reference.AnchorMin(), centre, {LinkSize, LinkSize});
    place.SetPivot({0.5f, 0.5f});
    return place;
}

} // namespace

engine::Button& BuildRateUsButton(engine::Button& column, WidgetFactory& widgets, const HudLinksLook& look) {
    engine::RectTransform& place = ColumnPlace(column, "RateUsPlace", 1);
    engine::Button& button = widgets.IconButton(place.GetObject(), "RateUsButton", look.rateUsIcon,
                                                RateUsFace, LinkSize, {0.5f, 0.5f}, {0, 0});
    return button;
}

CrossPromoController& BuildCrossPromoArea(engine::Button& column, WidgetFactory& widgets,
                                          const HudLinksLook& look) {
    engine::RectTransform& area = ColumnPlace(column, "CrossPromoArea", -1);
    auto* animated = area.GetObject().AddComponent<Animated>();
    if (look.crossPromoShown)
        animated->animationAsset = {look.crossPromoShown};

    // Out of the area: the area's buttons are the live links, which a new skin replaces.
    engine::Object& templates =
        UiElements::Stretched(*area.GetObject().Parent(), "CrossPromoTemplates").GetObject();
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
