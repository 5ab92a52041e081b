#pragma once

namespace engine {
struct AppOptions;
class HttpClient;
class Object;
class Scene;
} // namespace engine

namespace tintwell {

class AppSettings;
class OurAnalytics;

// The app's own analytics on `services`: its endpoint from the settings (off without them), silent in
// a development run (--dev or a debug build), and the state dump's "analyticsSent": the names of the
// events posted in this run.
OurAnalytics& BuildOurAnalytics(engine::Scene& scene, engine::Object& services, const AppSettings& settings,
                                const engine::AppOptions& options, engine::HttpClient* client);

} // namespace tintwell
