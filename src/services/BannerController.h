#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <map>
#include <utility>
#include <vector>

namespace engine {
class Button;
class RectTransform;
} // namespace engine

namespace tintwell {

// Keeps a strip at the bottom of the screen for a banner view and lets the listed panels end above it
// while it is shown; hidden, the panels are as they were authored. A banner source reports its view
// with Show; nothing in the app shows ads, so nothing calls it here.
class BannerController : public engine::ComponentOf<BannerController> {
public:
    engine::Handle<engine::RectTransform> bannerContainer;
    engine::Handle<engine::Button> closeButton;
    std::vector<engine::Handle<engine::RectTransform>> affectedPanels;
    // The close button was pressed: whoever shows the banner decides.
    engine::Event<> OnBannerRequestingClose;

    // A banner view `bannerViewHeight` screen pixels high is on the screen.
    void Show(float bannerViewHeight);
    void Hide();

    // Each panel's size offset and lower-left anchor from before its first adjustment.
    std::map<const engine::RectTransform*, std::pair<engine::Vector2, engine::Vector2>>
        originalAffectedItemsValues;

protected:
    // Before any Start: hidden, and the close button raises the request.
    void Awake() override;

private:
    void CalculateContainerHeight(float bannerViewHeight);
    void AdjustAffectesPanels(bool isBannerContainerVisible);
    void SaveOriginalValues(const engine::RectTransform& item);
    void RestoreOriginalValues(engine::RectTransform& item);
    void AdjustPanelHeight(engine::RectTransform& panel);
};

} // namespace tintwell
