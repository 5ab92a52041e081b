#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <string>

namespace engine {
class HttpClient;
}

namespace tintwell {

class HUDController;
class LoaderController;
class MainMenuController;
class PlayerPrefsController;
class TermsAndConditionController;

// Brings the app from launch to the main menu, once: the terms on the first launch, the internet
// probe, the HUD, the loader, the frame-rate and input settings, and the menu.
class AppController : public engine::ComponentOf<AppController> {
public:
    enum class Stage { NotStarted, WaitingForTerms, ProbingConnection, Initializing, ShowingMenu, Done };

    static constexpr int ProbeTimeOutSeconds = 5;
    static constexpr int TargetFrameRate = 120;

    engine::Handle<PlayerPrefsController> playerPrefsController;
    engine::Handle<TermsAndConditionController> termsAndConditionController;
    engine::Handle<LoaderController> loaderController;
    engine::Handle<HUDController> hUDController;
    engine::Handle<MainMenuController> mainMenuController;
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
    bool HasAcceptedAgreement() const;

    Stage stage = Stage::NotStarted;
    bool isConnectedToInternet = false;
};

} // namespace tintwell
