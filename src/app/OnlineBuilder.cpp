/*
 * Builds the online start in two steps. The first turns the settings into a remote configuration
 * service registered as a scene system, adds the component that uses it, and hooks that
 * component's state into the dump. The second links the component with the app, the loader and the
 * cross-promotion button. It looks the online services up by type in the app's scene, so the first
 * step has to have run on that same scene.
 */
#include "app/OnlineBuilder.h"

#include "app/Binding.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/StateDump.h"
#include "engine/services/OnlineServices.h"
#include "screens/AppController.h"
#include "screens/CrossPromoController.h"
#include "screens/LoaderController.h"
#include "screens/RemoteConfigController.h"
#include "services/AppSettings.h"
#include "services/OurAnalytics.h"
#include "services/OutsideAddress.h"
#include "services/PlayerPrefsController.h"
#include "services/SkinCache.h"

#include <chrono>
#include <cmath>

namespace tintwell {

namespace {

// Values that do not exist become JSON null rather than being left out, so the object has the same
// four keys in each dump. For "usingDefaultSkin", null means that the map has no entry for the
// cross-promotion key.
nlohmann::json RemoteConfigState(const RemoteConfigController& remoteConfig) {
    const engine::RemoteConfigService* service = remoteConfig.remoteConfigService;
    const auto origin = service ? service->LastOrigin() : std::nullopt;
    const auto usingDefault = remoteConfig.ui_UsingDefaultSkins.find(RemoteConfigController::crossPromo_Key);
    return {{"origin", origin ? nlohmann::json(std::string(engine::ToString(*origin))) : nlohmann::json()},
            {"crossPromoKey", remoteConfig.crossPromo_Request
                                  ? nlohmann::json(remoteConfig.crossPromo_Request->key)
                                  : nlohmann::json()},
            {"usingDefaultSkin", usingDefault != remoteConfig.ui_UsingDefaultSkins.end()
                                     ? nlohmann::json(usingDefault->second)
                                     : nlohmann::json()},
            {"otherEvent", remoteConfig.other_event}};
}

} // namespace

RemoteConfigController& BuildOnlineStart(engine::Scene& scene, const OnlineStartInputs& in) {
    const bool allowLoopbackHttp = in.settings.AllowLoopbackHttp();
    engine::RemoteConfigSettings remote;
    remote.url = in.settings.RemoteConfigUrl().value_or("");
    // Rounded up, so that a fraction of a millisecond is not lost: 0.0004 s becomes 1 ms, where
    // truncating would give 0.
    remote.timeout = std::chrono::milliseconds(
        static_cast<long long>(std::ceil(in.settings.RemoteConfigTimeoutSeconds() * 1000)));
    // Captures a copy of the flag, so the check does not depend on `in` after this function
    // returns.
    remote.isAllowedAddress = [allowLoopbackHttp](std::string_view url) {
        return IsAllowedOutsideAddress(url, allowLoopbackHttp);
    };
    // Has to come before `remote` is moved into the system below. An empty address is only logged;
    // the services and the component are still built.
    if (remote.url.empty())
        engine::Log::Info("The remote configuration is off: set " +
                          std::string(AppSettings::RemoteConfigUrlVariable) + " (or \"" +
                          std::string(AppSettings::RemoteConfigUrlKey) + "\" in the settings file)");
    engine::OnlineServices& services = scene.AddSystem(
        std::make_unique<engine::OnlineServices>(in.client, in.dataFolder, std::move(remote)));

    auto* remoteConfig = in.services.AddComponent<RemoteConfigController>();
    remoteConfig->remoteConfigService = &services.RemoteConfig();
    remoteConfig->playerPrefsController = &in.prefs;
    remoteConfig->ourAnalytics = &in.analytics;
    remoteConfig->defaultCrossPromoJson = in.settings.CrossPromoDefault().value_or("");
    remoteConfig->allowLoopbackHttp = allowLoopbackHttp;
    remoteConfig->httpClient = in.client;
    remoteConfig->skinCache =
        std::make_shared<const SkinCache>(in.dataFolder, in.settings.ContentHostSuffix());
    // The hook can run after the component is gone, so it holds a handle and then writes null.
    engine::StateDump::Of(scene).AddDumpHook(
        [remoteConfig = engine::Handle<RemoteConfigController>(remoteConfig)](nlohmann::json& state) {
            const RemoteConfigController* alive = remoteConfig.Get();
            state["remoteConfig"] = alive ? RemoteConfigState(*alive) : nlohmann::json();
        });
    return *remoteConfig;
}

void WireOnlineStart(AppController& app, RemoteConfigController& remoteConfig, const AppSettings& settings,
                     LoaderController& loader, CrossPromoController* crossPromo) {
    app.remoteConfigController = &remoteConfig;
    remoteConfig.loaderController = &loader;
    remoteConfig.crossPromoController = crossPromo;
    app.onlineServices = app.GetScene().GetSystem<engine::OnlineServices>();
    app.storeFlavour = settings.TargetStore();
    // Without a button there is no click to report, and the controller's pointer stays null.
    if (crossPromo)
        Bind(crossPromo->onCrossPromoClicked, &remoteConfig,
             [](RemoteConfigController& r) { r.Log_CrossPromo_Clicked(); });
}

} // namespace tintwell
