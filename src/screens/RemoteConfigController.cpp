/*
 * Fetches the remote configuration and turns it into the state the rest of the controller works
 * from. FetchValuesAsync waits for the service's completion event, then parses the cross-promotion
 * request, then checks the event name, then reads the display flag. weAreUsingCashedValues, set by
 * the completion handler, gates the first two steps and the click report. The analytics properties
 * are built from the parsed request and the default-skin flags.
 */
#include "screens/RemoteConfigController.h"

#include "engine/async/Awaiters.h"
#include "engine/services/RemoteConfigService.h"
#include "services/OurAnalytics.h"
#include "services/OutsideAddress.h"
#include "services/PlayerPrefsController.h"
#include "services/Utilities.h"

#include <memory>
#include <stdexcept>

namespace tintwell {

namespace {
constexpr std::string_view DefaultSkinPrefix = "default_skin_";
}

engine::Task<bool> RemoteConfigController::FetchValuesAsync(StoreFlavour store) {
    if (!remoteConfigService)
        throw std::logic_error("the remote configuration has no service to fetch from");
    targetStore = store;
    // Shared with the handler, which outlives neither this routine nor the controller's use of it.
    auto completed = std::make_shared<bool>(false);
    // Added before the fetch begins, so a response that arrives at once is not missed. The handle
    // keeps the handler from touching a controller that has gone.
    const engine::ListenerId listener = remoteConfigService->onFetchCompleted.AddListener(
        [self = engine::Handle<RemoteConfigController>(this),
         completed](const engine::ConfigResponse& response) {
            if (RemoteConfigController* alive = self.Get())
                alive->weAreUsingCashedValues = response.requestOrigin != engine::ConfigOrigin::Default;
            *completed = true;
        });
    try {
        remoteConfigService->FetchConfigs(engine::userAttributes{}, engine::appAttributes{});
    } catch (...) {
        // A fetch that throws must not leave its handler behind, or it would run again on the next
        // fetch's event.
        remoteConfigService->onFetchCompleted.RemoveListener(listener);
        throw;
    }
    // The service ends every fetch within its time-out, so this wait is bounded too.
    engine::WaitUntil done([completed] { return *completed; });
    co_await done;
    remoteConfigService->onFetchCompleted.RemoveListener(listener);
    // Must come before the event check: a changed event name is reported at once, and its
    // properties carry the key of the request parsed here.
    CreateReuqestsFromCashedJsons();
    bool otherEventWasChanged = false;
    CheckIfWeReceivedNewRemoteEventsAndLogThem(otherEventWasChanged);
    // Read even when only default values are in use, and false when the key is absent; the result
    // is stored either way.
    should_display_crosspromo = remoteConfigService->appConfig().GetBool(ShouldDisplayCrossPromoKey, false);
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SaveShouldShowCorssPromo(should_display_crosspromo);
    co_return weAreUsingCashedValues;
}

std::string RemoteConfigController::Key(std::string_view suffix) const {
    return std::string(KeyPrefix(targetStore)) + std::string(suffix);
}

bool RemoteConfigController::IsJsonNull(std::string_view json) {
    // Only the empty string and exactly "{}" count as null; "{ }" goes on to the parser.
    return json.empty() || json == "{}";
}

std::optional<CrossPromoRequest>
RemoteConfigController::ParseCrossPromoRequest(const std::string& remoteJson) const {
    // An empty value falls back to the default silently, while a value that does not parse or has
    // a refused address prints a warning first.
    if (!IsJsonNull(remoteJson)) {
        std::optional<CrossPromoRequest> remote = CrossPromoRequest::Parse(remoteJson);
        if (!remote)
            Utilities::PrintWarning("the remote cross-promotion value is not a JSON object; the default "
                                    "is used");
        else if (!IsAllowedOutsideAddress(remote->appUrl, allowLoopbackHttp))
            Utilities::PrintWarning("the remote cross-promotion address is not https; the default is used");
        else
            return remote;
    }
    std::optional<CrossPromoRequest> fallback = CrossPromoRequest::Parse(defaultCrossPromoJson);
    if (!fallback)
        Utilities::PrintWarning("there is no default cross-promotion request");
    return fallback;
}

void RemoteConfigController::CreateReuqestsFromCashedJsons() {
    // With default values only, an earlier request and TasksCount stay as they were.
    if (!weAreUsingCashedValues)
        return;
    crossPromo_Request =
        ParseCrossPromoRequest(remoteConfigService->appConfig().GetJson(Key(CrossPromoSuffix), "{}"));
    // One skin, the cross-promotion one, so the loader later advances by one step.
    TasksCount = 1;
}

void RemoteConfigController::CheckIfWeReceivedNewRemoteEventsAndLogThem(bool& otherEventWasChanged) {
    otherEventWasChanged = false;
    if (!weAreUsingCashedValues)
        return;
    other_event = remoteConfigService->appConfig().GetString(Key(OtherEventSuffix), "");
    PlayerPrefsController* prefs = playerPrefsController.Get();
    // Without preferences there is nothing to compare with, so no change is reported. The name is
    // saved after the report, which is what later comparisons work against.
    if (prefs && prefs->OtherEventWasChanged(other_event)) {
        Log_We_Received_New_Remote_Other_Events();
        otherEventWasChanged = true;
        prefs->SaveOtherEvent(other_event);
    }
}

void RemoteConfigController::Log_We_Received_New_Remote_Other_Events() {
    // The event name comes from the configuration: "spring" gives "spring_properties" here and
    // "spring_ckd" for a click.
    Report(other_event + "_properties", Generate_Other_Properties());
}

void RemoteConfigController::Log_CrossPromo_Clicked() {
    if (weAreUsingCashedValues)
        Report(other_event + "_ckd", Generate_CrossPromo_Properties());
}

void RemoteConfigController::Report(const std::string& eventName, const AnalyticsProperties& properties) {
    if (OurAnalytics* analytics = ourAnalytics.Get())
        analytics->LogAnalytics(eventName, properties);
}

AnalyticsProperties RemoteConfigController::Generate_Other_Properties() const {
    return Generate_CrossPromo_Properties();
}

AnalyticsProperties RemoteConfigController::Generate_CrossPromo_Properties() const {
    // A single entry whose value is the request's key, or no value when there is no request.
    return Generate_Properties(
        {{crossPromo_Key, crossPromo_Request ? std::optional(crossPromo_Request->key) : std::nullopt}});
}

AnalyticsProperties
RemoteConfigController::Generate_Properties(const AnalyticsProperties& stringValueEntries) const {
    AnalyticsProperties properties;
    // A skin flagged as default replaces the entry's value: "crossPromo" is reported as
    // "default_skin_crossPromo". Otherwise the value passes through unchanged, even when it is
    // absent.
    for (const auto& [key, value] : stringValueEntries)
        properties.emplace_back(
            key, IsUsingDefaultSkin(key) ? std::optional(std::string(DefaultSkinPrefix) + key) : value);
    return properties;
}

void RemoteConfigController::SetIfIsUsingDefaultSkin(std::string_view ui_remoteKey, bool isUsingDefaultSkin) {
    ui_UsingDefaultSkins.insert_or_assign(std::string(ui_remoteKey), isUsingDefaultSkin);
}

bool RemoteConfigController::IsUsingDefaultSkin(std::string_view ui_remoteKey) const {
    // The map's transparent comparison finds a string_view without building a string. A key that
    // was never set counts as not using the default skin.
    const auto found = ui_UsingDefaultSkins.find(ui_remoteKey);
    return found != ui_UsingDefaultSkins.end() && found->second;
}

} // namespace tintwell
