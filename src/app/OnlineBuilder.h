#pragma once

#include <memory>

namespace engine {
class DataFolder;
class HttpClient;
class Object;
class Scene;
} // namespace engine

namespace tintwell {

class AppController;
class AppSettings;
class CrossPromoController;
class OurAnalytics;
class PlayerPrefsController;
class RemoteConfigController;

struct OnlineStartInputs {
    const AppSettings& settings;
    std::shared_ptr<const engine::DataFolder> dataFolder;
    engine::HttpClient* client; // none: offline
    PlayerPrefsController& prefs;
    OurAnalytics& analytics;
    // Where the remote configuration's component goes.
    engine::Object& services;
};

// The online services (a scene system: the installation identity and the remote configuration from
// the settings) and the RemoteConfigController on `services`; adds "remoteConfig" to the state dump.
RemoteConfigController& BuildOnlineStart(engine::Scene& scene, const OnlineStartInputs& inputs);

// Hands the online start to the app's start routine, and the cross-promotion button's presses (when
// there is a button) to the remote configuration's click report.
void WireOnlineStart(AppController& app, RemoteConfigController& remoteConfig, const AppSettings& settings,
                     CrossPromoController* crossPromo);

} // namespace tintwell
