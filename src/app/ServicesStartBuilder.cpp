/*
 * Adds the analytics start and the social, tracking and ads components to the services object,
 * then builds the banner: a stretched container with a close button on the banner canvas, and a
 * controller on a child object of its own. That separate child lets the controller be switched on
 * after its references are set, while the services object itself is left as it is.
 */
#include "app/ServicesStartBuilder.h"

#include "app/AppTheme.h"
#include "app/UiElements.h"
#include "app/WidgetFactory.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "screens/AuthorizationTrackingController.h"
#include "screens/SocialController.h"
#include "services/AnalyticsServicesObject.h"
#include "services/AppSettings.h"
#include "services/BannerController.h"
#include "services/MobileAdsController.h"
#include "services/OurAnalytics.h"

namespace tintwell {

namespace {
constexpr float CloseButtonSize = 48;
}

BannerController& BuildServicesStart(const ServicesStartInputs& in) {
    auto* start = in.services.AddComponent<AnalyticsServicesObject>();
    start->ourAnalytics = &in.analytics;
    start->developmentBuild = in.analytics.developmentRun;
    // Both values are captured as copies, so the check can still run when `in` is gone.
    start->checkAndFixDependencies = [settings = in.settings, file = in.crashReportFile] {
        return CheckAndFixDependencies(settings, file);
    };
    in.services.AddComponent<SocialController>();
    in.services.AddComponent<AuthorizationTrackingController>();
    in.services.AddComponent<MobileAdsController>();

    engine::RectTransform& container = UiElements::Stretched(in.bannerCanvas.GetObject(), "BannerContainer");
    UiElements::AddImage(container, nullptr, AppTheme::Card);
    // Anchored to the middle of the container's right edge and moved inwards by one button width.
    engine::Button& close =
        in.widgets.IconButton(container.GetObject(), "BannerCloseButton", in.closeIcon, AppTheme::ToggleFace,
                              CloseButtonSize, {1, 0.5f}, {-CloseButtonSize, 0});
    // Made inactive, so that the banner is loaded with its references in place.
    engine::Object* holder = in.services.GetScene().CreateObject("Banner", &in.services);
    holder->SetActive(false);
    auto* banner = holder->AddComponent<BannerController>();
    banner->bannerContainer = &container;
    banner->closeButton = &close;
    // Has to stay after the assignments; a further reference for the banner belongs above this
    // line.
    holder->SetActive(true);
    return *banner;
}

} // namespace tintwell
