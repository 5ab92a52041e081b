#pragma once

#include "engine/core/Component.h"
#include "services/AnalyticsEndpoint.h"
#include "services/AnalyticsRequest.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class HttpClient;
class HttpRequest;
} // namespace engine

namespace tintwell {

// Posts the app's own analytics events, encrypted, to the endpoint, fire-and-forget: nothing is
// queued, retried or read back, and a failed post loses its event.
class OurAnalytics : public engine::ComponentOf<OurAnalytics> {
public:
    // Posts beyond this many still running are dropped, so that a silent endpoint cannot pile them up.
    static constexpr std::size_t MaxInFlight = 4;
    static constexpr std::chrono::seconds SendTimeOut{15};

    engine::HttpClient* httpClient = nullptr;
    // None: analytics is off and nothing is sent.
    std::optional<AnalyticsEndpoint> endpoint;
    // A development run (--dev or a debug build) sends nothing.
    bool developmentRun = false;
    // The services' start-up switches it (off in a development build); off, nothing is sent.
    bool analyticsCollectionEnabled = true;

    // Builds the event's payload and starts posting it; returns at once.
    void LogAnalytics(std::string_view EventName, const AnalyticsProperties& Properties);

    // The parameters as the start of a JSON object, open at its last value: {"k":"v","k2":"v2 or, with
    // no value at all, Null.
    static std::string ConvertDictToString(const AnalyticsProperties& Properties);
    // The JSON text that is encrypted and posted.
    static std::string Payload(std::string_view EventName, const AnalyticsProperties& Properties);

    // The names of the events posted in this run, in order.
    const std::vector<std::string>& SentEventNames() const { return sentEventNames; }

protected:
    // Leaving the scene ends the posts still running.
    void OnDestroy() override;

private:
    // Whether the post was started.
    bool SendData(const std::string& finaldata);

    std::vector<std::shared_ptr<engine::HttpRequest>> inFlight;
    std::vector<std::string> sentEventNames;
};

} // namespace tintwell
