#pragma once

#include <filesystem>
#include <memory>

namespace engine {
class Object;
class RectTransform;
class Sprite;
} // namespace engine

namespace tintwell {

class AppSettings;
class BannerController;
class OurAnalytics;
class WidgetFactory;

struct ServicesStartInputs {
    const AppSettings& settings;
    // Where the start-up components go.
    engine::Object& services;
    OurAnalytics& analytics;
    std::filesystem::path crashReportFile;
    // The banner's own canvas, above the screens.
    engine::RectTransform& bannerCanvas;
    WidgetFactory& widgets;
    std::shared_ptr<engine::Sprite> closeIcon;
};

// The start-up of the outside services on `services`: AnalyticsServicesObject (the crash reporter's and
// the own analytics' collection after the dependency check), SocialController,
// AuthorizationTrackingController and MobileAdsController; and the banner strip "BannerContainer" with
// its "BannerCloseButton", hidden until a banner source shows it. No panel is listed as affected: the
// screens place their controls on the safe area themselves, and nothing in the app shows a banner.
BannerController& BuildServicesStart(const ServicesStartInputs& inputs);

} // namespace tintwell
