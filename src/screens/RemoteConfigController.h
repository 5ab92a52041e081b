#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/AnalyticsRequest.h"
#include "services/CrossPromoRequest.h"
#include "services/StoreFlavour.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class HttpClient;
class RemoteConfigService;
class Texture;
} // namespace engine

namespace tintwell {

class CrossPromoController;
class LoaderController;
class OurAnalytics;
class PlayerPrefsController;
class SkinCache;

// Reads the app's remote configuration: the cross-promotion skin request, the remote analytics event
// name (reported through the own analytics when it changes) and the cross-promotion flag; and puts
// the cross-promotion skin, from its cache or downloaded, on the cross-promotion button.
class RemoteConfigController : public engine::ComponentOf<RemoteConfigController> {
public:
    static constexpr const char* crossPromo_Key = "crossPromo";
    static constexpr std::string_view CrossPromoSuffix = "_crosspromo";
    static constexpr std::string_view OtherEventSuffix = "_other_event";
    static constexpr std::string_view ShouldDisplayCrossPromoKey = "should_display_crosspromo";

    engine::RemoteConfigService* remoteConfigService = nullptr;
    engine::Handle<PlayerPrefsController> playerPrefsController;
    engine::Handle<OurAnalytics> ourAnalytics;
    // The cross-promotion request used when the remote value is missing or empty.
    std::string defaultCrossPromoJson;
    // Tests only: a remote address may be plain http to this machine (IsAllowedOutsideAddress).
    bool allowLoopbackHttp = false;
    // When set, skins are never downloaded or applied.
    bool dontApplyNewSkins = false;
    engine::Handle<CrossPromoController> crossPromoController;
    // Its bar advances by one step per skin.
    engine::Handle<LoaderController> loaderController;
    // Where skins are downloaded from and kept; without a client nothing is downloaded.
    engine::HttpClient* httpClient = nullptr;
    std::shared_ptr<const SkinCache> skinCache;

    int TasksCount = 0;
    std::optional<CrossPromoRequest> crossPromo_Request;
    std::string other_event;
    StoreFlavour targetStore = StoreFlavour::Unknown;
    bool should_display_crosspromo = false;
    bool weAreUsingCashedValues = false;
    std::map<std::string, bool, std::less<>> ui_UsingDefaultSkins;

    // Fetches the configuration for the store's keys and takes its values in. True when real values
    // (from the server or the cache) are in use. Throws when the service cannot fetch (not signed in).
    engine::Task<bool> FetchValuesAsync(StoreFlavour store);
    // After a fetch that returned true, with a cross-promotion button: its skin from the cache, else
    // downloaded, one loader step, and the button made again with the picture and the remote address. Any
    // failure leaves the button as it was, with a crash-reporter line and a non-fatal report; never throws.
    engine::Task<> DownloadSkinsAndApplyAsync();
    // The press of the cross-promotion button that passed the gate.
    void Log_CrossPromo_Clicked();

    void SetIfIsUsingDefaultSkin(std::string_view ui_remoteKey, bool isUsingDefaultSkin);
    bool IsUsingDefaultSkin(std::string_view ui_remoteKey) const;
    static bool IsJsonNull(std::string_view json);

private:
    void CreateReuqestsFromCashedJsons();
    void CheckIfWeReceivedNewRemoteEventsAndLogThem(bool& otherEventWasChanged);
    void Log_We_Received_New_Remote_Other_Events();
    AnalyticsProperties Generate_Other_Properties() const;
    AnalyticsProperties Generate_CrossPromo_Properties() const;
    AnalyticsProperties Generate_Properties(const AnalyticsProperties& stringValueEntries) const;
    std::string Key(std::string_view suffix) const;
    // The remote request when it is a usable one, else the default's (none when that is unusable too).
    std::optional<CrossPromoRequest> ParseCrossPromoRequest(const std::string& remoteJson) const;
    void Report(const std::string& eventName, const AnalyticsProperties& properties);
    // Downloads the request's picture and keeps it in the cache; none when the key is not a plain
    // name or the download fails. A picture that cannot be kept is still given.
    engine::Task<std::shared_ptr<engine::Texture>> GetTexture(CrossPromoRequest ab_request);
};

} // namespace tintwell
