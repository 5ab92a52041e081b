/*
 * Adds the analytics component to the services object, sets its client, endpoint and development
 * flag, and publishes its sent event names in the scene's state dump. The dump hook stays
 * registered after the call, so it holds a handle instead of the reference the caller gets.
 */
#include "app/AnalyticsBuilder.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/StateDump.h"
#include "services/OurAnalytics.h"

namespace tintwell {

namespace {

#ifdef NDEBUG
constexpr bool DebugBuild = false;
#else
constexpr bool DebugBuild = true;
#endif

} // namespace

OurAnalytics& BuildOurAnalytics(engine::Scene& scene, engine::Object& services, const AppSettings& settings,
                                const engine::AppOptions& options, engine::HttpClient* client) {
    auto* analytics = services.AddComponent<OurAnalytics>();
    analytics->httpClient = client;
    analytics->endpoint = AnalyticsEndpoint::FromSettings(settings);
    // A debug build counts as a development run even without the option.
    analytics->developmentRun = options.developmentRun || DebugBuild;
    if (analytics->endpoint && analytics->developmentRun)
        engine::Log::Info("Development run: the app's own analytics events are not sent");
    engine::StateDump::Of(scene).AddDumpHook(
        [analytics = engine::Handle<OurAnalytics>(analytics)](nlohmann::json& state) {
            const OurAnalytics* alive = analytics.Get();
            // With the component gone the list is empty, so the key is still written.
            state["analyticsSent"] = alive ? alive->SentEventNames() : std::vector<std::string>{};
        });
    return *analytics;
}

} // namespace tintwell
