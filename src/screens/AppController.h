#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/StoreFlavour.h"

#include <string>

namespace engine {
class HttpClient;
class OnlineServices;
} // namespace engine

namespace tintwell {

class HUDController;
class LoaderController;
class MainMenuController;
class PlayerPrefsController;
class RemoteConfigController;
class TermsAndConditionController;

// Brings the app from launch to the main menu, once: the terms on the first launch, the internet
// probe, the HUD, the loader, the online start (the services; when online the sign-in, the remote
// configuration and its skins), the frame-rate and input settings, and the menu.
class AppController : public engine::ComponentOf<AppController> {
public:
    enum class Stage {
        NotStarted,
        WaitingForTerms,
        ProbingConnection,
        Initializing,
        FetchingRemoteConfig,
        ShowingMenu,
        Done
    };

    static constexpr int ProbeTimeOutSeconds = 5;
    static constexpr int TargetFrameRate = 120;

    engine::Handle<PlayerPrefsController> playerPrefsController;
    engine::Handle<TermsAndConditionController> termsAndConditionController;
    engine::Handle<LoaderController> loaderController;
    engine::Handle<HUDController> hUDController;
    engine::Handle<MainMenuController> mainMenuController;
    engine::Handle<RemoteConfigController> remoteConfigController;
    // Given to the online services at initialisation.
    std::string environment = "production";
    // Chooses the remote configuration's keys.
    StoreFlavour storeFlavour = BuildStoreFlavour();
    // Without them every online step is skipped.
    engine::OnlineServices* onlineServices = nullptr;
    // The probe's client and address; without either the app starts offline.
    engine::HttpClient* httpClient = nullptr;
    std::string probeUrl;

    Stage CurrentStage() const { return stage; }
    bool IsConnectedToInternet() const { return isConnectedToInternet; }

protected:
    void Start() override;

private:
    engine::Task<> StartRoutineAsync();
    engine::Task<bool> ProbeAsync();
    engine::Task<> InitializeOnlineServicesAsync();
    engine::Task<bool> InitializeRemoteConfigAndFetchValuesAsync();
    bool HasAcceptedAgreement() const;

    Stage stage = Stage::NotStarted;
    bool isConnectedToInternet = false;
};

} // namespace tintwell
