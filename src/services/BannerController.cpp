/*
 * Sizes a strip at the bottom of the screen and moves the lower edge of the affected panels to the
 * strip's top. Showing sets the container's anchors, activates it and then fits the panels, which
 * read the container's upper anchor. Hiding deactivates the container and puts back the values
 * saved before a panel's first adjustment.
 */
#include "services/BannerController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace tintwell {

void BannerController::Awake() {
    // A panel with nothing saved yet is left as it is by this call.
    Hide();
    if (engine::Button* button = closeButton.Get())
        button->onClick.AddListener([self = engine::Handle<BannerController>(this)] {
            // The listener holds a handle instead of a bare pointer, so a press after this
            // component is gone raises nothing.
            if (BannerController* alive = self.Get())
                alive->OnBannerRequestingClose.Invoke();
        });
}

void BannerController::Show(float bannerViewHeight) {
    // Must come before the panels are adjusted, because they take their new lower anchor from the
    // container.
    CalculateContainerHeight(bannerViewHeight);
    if (engine::RectTransform* container = bannerContainer.Get())
        container->GetObject().SetActive(true);
    AdjustAffectesPanels(true);
}

void BannerController::Hide() {
    if (engine::RectTransform* container = bannerContainer.Get())
        container->GetObject().SetActive(false);
    AdjustAffectesPanels(false);
}

void BannerController::CalculateContainerHeight(float bannerViewHeight) {
    engine::RectTransform* container = bannerContainer.Get();
    if (!container)
        return;
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    const float screenHeight = static_cast<float>(screen.Height());
    // The safe area's lower edge and the view are both in screen pixels, so both are taken as
    // fractions of the screen's height; the strip's parent spans the screen.
    const float top = (screen.SafeArea().y + bannerViewHeight) / screenHeight;
    // With a height of 2000, a safe area starting at 100 and a view of 150, top is 250 / 2000 =
    // 0.125. The zero size delta makes the strip fill its anchors exactly.
    container->SetAnchors({0, 0}, {1, top});
    container->SetSizeDelta({0, 0});
}

void BannerController::AdjustAffectesPanels(bool isBannerContainerVisible) {
    for (const engine::Handle<engine::RectTransform>& handle : affectedPanels) {
        engine::RectTransform* panel = handle.Get();
        if (!panel)
            continue;
        if (isBannerContainerVisible) {
            SaveOriginalValues(*panel);
            AdjustPanelHeight(*panel);
        } else {
            RestoreOriginalValues(*panel);
        }
    }
}

void BannerController::SaveOriginalValues(const engine::RectTransform& item) {
    // try_emplace keeps an existing entry, so a second Show without a Hide between them cannot
    // save adjusted values over the authored ones.
    originalAffectedItemsValues.try_emplace(&item, item.SizeDelta(), item.AnchorMin());
}

void BannerController::RestoreOriginalValues(engine::RectTransform& item) {
    const auto found = originalAffectedItemsValues.find(&item);
    if (found == originalAffectedItemsValues.end())
        return;
    item.SetSizeDelta(found->second.first);
    item.SetAnchorMin(found->second.second);
}

void BannerController::AdjustPanelHeight(engine::RectTransform& panel) {
    const engine::RectTransform* container = bannerContainer.Get();
    if (!container)
        return;
    // Only the lower edge moves; the left anchor is passed back unchanged.
    panel.SetAnchorMin({panel.AnchorMin().x, container->AnchorMax().y});
    panel.SetSizeDelta({0, 0});
}

} // namespace tintwell
