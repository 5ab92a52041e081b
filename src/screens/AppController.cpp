/*
 * Runs the app's start as one coroutine that waits for each step before the next.
 * StartRoutineAsync records its progress in stage and hands the slow parts to helper coroutines,
 * which report missing services or a failed fetch as a plain result, so the start goes on to the
 * menu without them. Other controllers are reached through handles that may be empty, and they are
 * looked up again after a wait, since an object can go away meanwhile.
 */
#include "screens/AppController.h"

#include "engine/async/Awaiters.h"
#include "engine/async/WorkInProgress.h"
#include "engine/core/Scene.h"
#include "engine/input/TouchSystem.h"
#include "engine/services/OnlineServices.h"
#include "screens/HUDController.h"
#include "screens/LoaderController.h"
#include "screens/MainMenuController.h"
#include "screens/RemoteConfigController.h"
#include "screens/TermsAndConditionController.h"
#include "services/PlayerPrefsController.h"
#include "services/Utilities.h"

namespace tintwell {

void AppController::Start() {
    StartRoutineAsync();
}

// Without a preferences controller this is false, so the start shows the terms and keeps waiting.
bool AppController::HasAcceptedAgreement() const {
    PlayerPrefsController* prefs = playerPrefsController.Get();
    return prefs && prefs->HasAcceptedAgreement();
}

engine::Task<> AppController::StartRoutineAsync() {
    if (MainMenuController* menu = mainMenuController.Get())
        menu->Hide();
    if (!HasAcceptedAgreement()) {
        stage = Stage::WaitingForTerms;
        if (TermsAndConditionController* terms = termsAndConditionController.Get())
            terms->ShowTermsAndConditionsPanel();
        // The condition looks the preferences up afresh at each check, so acceptance counts
        // however it came to be stored.
        co_await engine::WaitUntil([this] { return HasAcceptedAgreement(); });
    }
    stage = Stage::ProbingConnection;
    // Held across the network steps, so that a script's wait sees the start as it ends, however slow
    // the network.
    std::shared_ptr<void> network = engine::WorkInProgress::Of(GetScene()).Hold();
    // The probe may take its whole time-out: the child sees the loader meanwhile, not an empty screen.
    if (LoaderController* loader = loaderController.Get())
        loader->Show(false, true, false, false);
    isConnectedToInternet = co_await ProbeAsync();
    stage = Stage::Initializing;
    // This pointer is used only up to the next co_await; the end of the routine fetches the HUD
    // again.
    HUDController* hud = hUDController.Get();
    if (hud) {
        hud->Initialize(isConnectedToInternet);
        // The HUD has a loader handle of its own beside this class's loaderController, and both
        // are hidden separately further down.
        if (LoaderController* loader = hud->loaderController.Get())
            loader->Show(true, false, false, false);
    }
    // This runs offline too; only the sign-in, the configuration and the skins depend on the
    // probe's result.
    co_await InitializeOnlineServicesAsync();
    if (isConnectedToInternet) {
        stage = Stage::FetchingRemoteConfig;
        const bool fetched = co_await InitializeRemoteConfigAndFetchValuesAsync();
        // The skins need a successful fetch, and the controller is looked up again because the
        // fetch may have outlasted it.
        if (RemoteConfigController* remoteConfig = remoteConfigController.Get(); fetched && remoteConfig)
            co_await remoteConfig->DownloadSkinsAndApplyAsync();
    }
    // Released before the menu is shown, so the hold covers the probe, the services and the
    // downloads but not the menu's own ShowAsync.
    network.reset();
    if (LoaderController* loader = loaderController.Get())
        loader->Hide();
    GetScene().GetTime().targetFrameRate = TargetFrameRate;
    if (auto* touches = GetScene().GetSystem<engine::TouchSystem>())
        touches->mergeRedundantEvents = false;
    stage = Stage::ShowingMenu;
    // Waiting for the menu keeps the HUD's loader up until ShowAsync has finished.
    if (MainMenuController* menu = mainMenuController.Get())
        co_await menu->ShowAsync();
    if ((hud = hUDController.Get()))
        if (LoaderController* loader = hud->loaderController.Get())
            loader->Hide();
    stage = Stage::Done;
}

engine::Task<bool> AppController::ProbeAsync() {
    // No client counts as offline, which makes the start skip the remote configuration.
    if (!httpClient)
        co_return false;
    co_return co_await Utilities::IsConnectedToInternetAsync(*httpClient, probeUrl, ProbeTimeOutSeconds);
}

} // namespace tintwell

namespace tintwell {

engine::Task<> AppController::InitializeOnlineServicesAsync() {
    if (!onlineServices)
        co_return;
    // Whatever goes wrong here leaves the app on its defaults; it says nothing.
    try {
        engine::InitializationOptions options;
        options.SetEnvironmentName(environment);
        co_await onlineServices->InitializeAsync(std::move(options));
    } catch (const std::exception&) {
    }
}

// True only if FetchValuesAsync says so. Missing services, a missing controller and a
// std::exception on the way all give false.
engine::Task<bool> AppController::InitializeRemoteConfigAndFetchValuesAsync() {
    RemoteConfigController* remoteConfig = remoteConfigController.Get();
    if (!onlineServices || !remoteConfig)
        co_return false;
    try {
        // The sign-in comes before the fetch, and if it throws, no fetch is tried.
        co_await onlineServices->Authentication().SignInAnonymouslyAsync();
        if (!(remoteConfig = remoteConfigController.Get()))
            co_return false;
        // The fetch is awaited inside the try block, so that its exceptions land in the handler
        // below and not in StartRoutineAsync.
        co_return co_await remoteConfig->FetchValuesAsync(storeFlavour);
    } catch (const std::exception& error) {
        Utilities::PrintWarning(std::string("the remote configuration is not used: ") + error.what());
    }
    co_return false;
}

} // namespace tintwell
