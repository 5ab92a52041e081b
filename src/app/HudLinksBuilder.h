#pragma once

#include "data/AnimationAsset.h"

#include <memory>

namespace engine {
class Button;
class Object;
class Sprite;
} // namespace engine

namespace tintwell {

class CrossPromoController;
class WidgetFactory;

struct HudLinksLook {
    std::shared_ptr<engine::Sprite> rateUsIcon, crossPromoIcon;
    std::shared_ptr<const AnimationAsset> crossPromoShown;
};

// Adds the rate-us button "RateUsButton" to the painting screen's tool column, above `column`'s
// button (the undo button), when asked to.
engine::Button& BuildRateUsButton(engine::Button& column, WidgetFactory& widgets, const HudLinksLook& look);

// Adds the cross-promotion area "CrossPromoArea" below `column`'s button, with the link template its
// controller clones into "CrossPromoButton".
CrossPromoController& BuildCrossPromoArea(engine::Button& column, WidgetFactory& widgets,
                                          const HudLinksLook& look);

} // namespace tintwell
