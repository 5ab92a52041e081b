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
class LoaderController;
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
// the settings) and the RemoteConfigController on `services`, with the skins' cache in the data
// folder; adds "remoteConfig" to the state dump.
RemoteConfigController& BuildOnlineStart(engine::Scene& scene, const OnlineStartInputs& inputs);

// Hands the online start to the app's start routine, the loader to the skins' step, and the
// cross-promotion button (when there is one) to the skins and its presses to the remote
// configuration's click report.
void WireOnlineStart(AppController& app, RemoteConfigController& remoteConfig, const AppSettings& settings,
                     LoaderController& loader, CrossPromoController* crossPromo);

} // namespace tintwell
