#pragma once

#include "engine/core/Event.h"
#include "engine/services/RemoteConfigCache.h"
#include "engine/services/RuntimeConfig.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;
class HttpClient;
class HttpRequest;
struct HttpResponse;
class OnlineServices;

// Where the values of a fetch came from.
enum class ConfigOrigin {
    Default, // nothing arrived and nothing was cached: every getter gives its default
    Cached,  // the last good document: the server said it is unchanged (304), or could not be reached
    Remote,  // a new document from the server
};

std::string_view ToString(ConfigOrigin origin);

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

// The records a fetch carries about the user and the app. The app keeps none, and a static document
// takes none, so both are empty and nothing is sent with them.
struct userAttributes {};
struct appAttributes {};

struct RemoteConfigSettings {
    // The document's address; "{environment}" in it becomes the services' environment name. Empty:
    // the remote configuration is off.
    std::string url;
    // The whole fetch, from the first byte sent to the last received, ends within this.
    std::chrono::milliseconds timeout{10000};
    // Which addresses may be fetched (https only, say); none means any http or https address.
    std::function<bool(std::string_view url)> isAllowedAddress;
};

// The remote configuration: a JSON object at an address, fetched with a conditional GET (ETag and
// If-None-Match) through the HTTP client; the last good document is cached in the data folder.
class RemoteConfigService {
public:
    RemoteConfigService(const OnlineServices& services, HttpClient* client,
                        std::shared_ptr<const DataFolder> dataFolder, RemoteConfigSettings settings);
    // A fetch still running ends without its notification.
    ~RemoteConfigService();
    RemoteConfigService(const RemoteConfigService&) = delete;
    RemoteConfigService& operator=(const RemoteConfigService&) = delete;

    // Raised once for every fetch, on the main thread, within the settings' time-out. When there is
    // nothing to ask (no address, no client) it is raised before FetchConfigs returns, so subscribe
    // first.
    Event<const ConfigResponse&> onFetchCompleted;

    // Starts a fetch and returns at once; while one runs, another call joins it. Throws
    // std::logic_error unless the services are initialised and signed in.
    void FetchConfigs(const userAttributes& user, const appAttributes& app);
    bool IsFetching() const;

    // The values of the last fetch that ended; empty before it.
    const RuntimeConfig& appConfig() const { return config; }
    // The origin of the last fetch that ended; none before it.
    std::optional<ConfigOrigin> LastOrigin() const { return lastOrigin; }

private:
    std::string DocumentUrl() const;
    void OnResponse(const HttpResponse& response);
    // Ends the fetch with the cached document, or the defaults without one; `why` goes to the log.
    void FallBack(const std::string& why);
    void Complete(ConfigOrigin origin, nlohmann::json values);

    const OnlineServices& services;
    HttpClient* client;
    std::shared_ptr<const DataFolder> dataFolder;
    RemoteConfigSettings settings;
    std::optional<RemoteConfigCache> cache;
    std::shared_ptr<HttpRequest> request;
    // Expires with the service, so that a late answer finds nothing to touch.
    std::shared_ptr<int> lifetime = std::make_shared<int>();
    RuntimeConfig config;
    std::optional<ConfigOrigin> lastOrigin;
};

} // namespace engine
