#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/AnalyticsRequest.h"
#include "services/CrossPromoRequest.h"
#include "services/StoreFlavour.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class RemoteConfigService;
}

namespace tintwell {

class OurAnalytics;
class PlayerPrefsController;

// Reads the app's remote configuration: the cross-promotion skin request, the remote analytics event
// name (reported through the own analytics when it changes) and the cross-promotion flag.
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
    // The press of the cross-promotion button that passed the gate.
    void Log_CrossPromo_Clicked();

    void SetIfIsUsingDefaultSkin(std::string_view ui_remoteKey, bool isUsingDefaultSkin);
    bool IsUsingDefaultSkin(std::string_view ui_remoteKey) const;
    static bool IsJsonNull(std::string_view json);

    // Whether a fetch has ended in this run.
    bool HasFetched() const { return fetched; }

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

    bool fetched = false;
};

} // namespace tintwell
