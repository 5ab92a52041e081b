#pragma once

#include "data/AnimationAsset.h"

#include <memory>

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace tintwell {

class CrossPromoController;
class WidgetFactory;
struct HudParts;

struct HudLinksLook {
    std::shared_ptr<engine::Sprite> rateUsIcon, crossPromoIcon;
    std::shared_ptr<const AnimationAsset> crossPromoShown;
};

// Adds the rate-us button "RateUsButton" to the painting screen, where its arrangement puts it
// (HudArrangement::rateUs).
engine::Button& BuildRateUsButton(const HudParts& hud, WidgetFactory& widgets, const HudLinksLook& look);

// Adds the cross-promotion area "CrossPromoArea" (HudArrangement::crossPromo), with the link template
// its controller clones into "CrossPromoButton".
CrossPromoController& BuildCrossPromoArea(const HudParts& hud, WidgetFactory& widgets,
                                          const HudLinksLook& look);

} // namespace tintwell
