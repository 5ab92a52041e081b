/*
 * Fetches the configuration document and settles on remote, cached or default values. FetchConfigs
 * reloads the cache and sends a request, OnResponse judges the answer, and failures go through
 * FallBack; these outcomes end in Complete, which publishes the values and tells the listeners.
 * Failures found before sending complete inside the FetchConfigs call itself, so listeners must be
 * attached before it.
 */
#include "engine/services/RemoteConfigService.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/IoError.h"
#include "engine/net/HttpClient.h"
#include "engine/services/OnlineServices.h"

#include <stdexcept>

namespace engine {

namespace {

constexpr std::string_view EnvironmentPlaceholder = "{environment}";
constexpr long StatusOk = 200;
constexpr long StatusNotModified = 304;

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement is never expanded again: with
    // the placeholder at 8 and "production" put in, it goes on at 18. The searched text must not
    // be empty, or the loop would not end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

std::string_view ToString(ConfigOrigin origin) {
    switch (origin) {
    case ConfigOrigin::Default:
        return "default";
    case ConfigOrigin::Cached:
        return "cached";
    case ConfigOrigin::Remote:
        return "remote";
    }
    return "default";
}

RemoteConfigService::RemoteConfigService(const OnlineServices& services, HttpClient* client,
                                         std::shared_ptr<const DataFolder> dataFolder,
                                         RemoteConfigSettings settings)
    : services(services), client(client), dataFolder(std::move(dataFolder)), settings(std::move(settings)) {}

RemoteConfigService::~RemoteConfigService() {
    // Dropped before the cancel, so a callback that runs during or after it finds the object gone
    // and does nothing.
    lifetime.reset();
    if (request)
        request->Cancel();
}

bool RemoteConfigService::IsFetching() const {
    return request && !request->IsDone();
}

std::string RemoteConfigService::DocumentUrl() const {
    return Replaced(settings.url, EnvironmentPlaceholder, services.EnvironmentName());
}

void RemoteConfigService::FetchConfigs(const userAttributes&, const appAttributes&) {
    if (!services.IsInitialized())
        throw std::logic_error("remote configuration fetched before the online services are initialised");
    if (!services.Authentication().IsSignedIn())
        throw std::logic_error("remote configuration fetched before the sign-in");
    // A second call while one is running sends nothing; the running fetch's completion serves both
    // callers.
    if (IsFetching())
        return;
    // Loaded before the first possible FallBack, which depends on it. Without a data folder this
    // also drops a document kept in memory by an earlier fetch.
    cache = dataFolder ? RemoteConfigCache::Load(*dataFolder) : std::nullopt;
    if (settings.url.empty())
        return FallBack("no address is set");
    if (!client)
        return FallBack("there is no HTTP client");
    HttpRequestOptions options;
    options.method = HttpMethod::Get;
    options.url = DocumentUrl();
    // Tested on the final address, with the environment name already filled in.
    if (settings.isAllowedAddress && !settings.isAllowedAddress(options.url))
        return FallBack("its address is not https");
    options.headers = {{"Accept", "application/json"}};
    // Sent only along with a cached document, so that a 304 answer has something to refer to.
    if (cache && !cache->etag.empty())
        options.headers.push_back({"If-None-Match", cache->etag});
    options.timeout = settings.timeout;
    options.maxResponseBytes = RemoteConfigCache::DocumentLimits.maxBytes;
    try {
        request = client->Send(std::move(options),
                               [this, alive = std::weak_ptr<int>(lifetime)](const HttpResponse& response) {
                                   if (!alive.expired())
                                       OnResponse(response);
                               });
    } catch (const std::invalid_argument& error) {
        // A request refused at sending still completes the fetch, with cached or default values.
        FallBack(std::string("the request cannot be sent: ") + error.what());
    }
}

void RemoteConfigService::OnResponse(const HttpResponse& response) {
    if (!response.IsSuccess())
        return FallBack("the server could not be reached or refused (" + response.errorMessage + ")");
    if (response.statusCode == StatusNotModified) {
        if (!cache)
            return FallBack("the server answered 304 Not Modified but nothing is cached");
        Log::Info("Remote configuration: unchanged since it was cached");
        return Complete(ConfigOrigin::Cached, cache->document);
    }
    if (response.statusCode != StatusOk)
        return FallBack("the server answered " + std::to_string(response.statusCode) + ", not 200");
    std::string why;
    std::optional<nlohmann::json> document = RemoteConfigCache::ParseDocument(response.BodyText(), why);
    if (!document)
        return FallBack(why);
    // Copied, not moved: the document is needed again for Complete below.
    RemoteConfigCache fresh{*document, {}};
    if (const auto etag = FindHeader(response.headers, "ETag");
        etag && RemoteConfigCache::IsUsableEtag(*etag))
        fresh.etag = std::string(*etag);
    if (dataFolder) {
        try {
            fresh.Save(*dataFolder);
        } catch (const IoError& error) {
            // A failed save costs only the next start its cache; the fresh values are still used
            // now.
            Log::Warning(std::string("The remote configuration cannot be cached: ") + error.what());
        }
    }
    cache = std::move(fresh);
    Complete(ConfigOrigin::Remote, std::move(*document));
}

void RemoteConfigService::FallBack(const std::string& why) {
    // Cached values win over defaults however the fetch failed. The empty object passed otherwise
    // holds no keys.
    if (cache) {
        Log::Warning("Remote configuration: " + why + "; the cached values are used");
        return Complete(ConfigOrigin::Cached, cache->document);
    }
    Log::Warning("Remote configuration: " + why + "; the defaults are used");
    Complete(ConfigOrigin::Default, nlohmann::json::object());
}

void RemoteConfigService::Complete(ConfigOrigin origin, nlohmann::json values) {
    // Values and origin are set before the event, so a listener that reads them back sees the new
    // ones.
    config = RuntimeConfig(std::move(values));
    lastOrigin = origin;
    onFetchCompleted.Invoke(ConfigResponse{origin});
}

} // namespace engine
