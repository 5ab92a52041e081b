#pragma once

#include "services/StoreFlavour.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// Settings that must not live in the code (service addresses). Each one comes from its environment
// variable or, without one, from the settings file: a JSON object of strings, with the link table
// "links" (an object of strings) and the test switch "allowLoopbackHttp" (a bool). A missing setting
// leaves its service off.
class AppSettings {
public:
    static constexpr std::string_view ProbeUrlKey = "probeUrl";
    static constexpr const char* ProbeUrlVariable = "TINTWELL_PROBE_URL";
    // The own analytics endpoint: its address, payload key and client-platform tag.
    static constexpr std::string_view AnalyticsUrlKey = "analyticsUrl";
    static constexpr const char* AnalyticsUrlVariable = "TINTWELL_ANALYTICS_URL";
    static constexpr std::string_view AnalyticsKeyKey = "analyticsKey";
    static constexpr const char* AnalyticsKeyVariable = "TINTWELL_ANALYTICS_KEY";
    static constexpr std::string_view AnalyticsOriginKey = "analyticsOrigin";
    static constexpr const char* AnalyticsOriginVariable = "TINTWELL_ANALYTICS_ORIGIN";
    static constexpr std::string_view RatingUrlKey = "ratingUrl";
    static constexpr const char* RatingUrlVariable = "TINTWELL_RATING_URL";
    static constexpr std::string_view CrossPromoDefaultKey = "crossPromoDefault";
    static constexpr const char* CrossPromoDefaultVariable = "TINTWELL_CROSS_PROMO_DEFAULT";
    // The content network's host-name suffix, taken out of a skin's address to name its cache file.
    static constexpr std::string_view ContentHostSuffixKey = "contentHostSuffix";
    static constexpr const char* ContentHostSuffixVariable = "TINTWELL_CONTENT_HOST_SUFFIX";
    static constexpr std::string_view LinksKey = "links";
    // The link table as JSON text.
    static constexpr const char* LinksVariable = "TINTWELL_LINKS";
    static constexpr std::string_view AllowLoopbackHttpKey = "allowLoopbackHttp";
    // The remote-configuration document's address ("{environment}" becomes the environment name),
    // the bound of its fetch, and the store flavour that overrides the build's.
    static constexpr std::string_view RemoteConfigUrlKey = "remoteConfigUrl";
    static constexpr const char* RemoteConfigUrlVariable = "TINTWELL_REMOTE_CONFIG_URL";
    static constexpr std::string_view RemoteConfigTimeoutSecondsKey = "remoteConfigTimeoutSeconds";
    static constexpr const char* RemoteConfigTimeoutSecondsVariable =
        "TINTWELL_REMOTE_CONFIG_TIMEOUT_SECONDS";
    static constexpr std::string_view StoreFlavourKey = "storeFlavour";
    static constexpr const char* StoreFlavourVariable = "TINTWELL_STORE_FLAVOUR";
    static constexpr double DefaultRemoteConfigTimeoutSeconds = 10;
    // Longer would hold the loader on screen for minutes.
    static constexpr double MaxRemoteConfigTimeoutSeconds = 120;

    static constexpr const char* FileName = "settings.json";
    using Links = std::map<std::string, std::string, std::less<>>;

    AppSettings() = default;
    // Which settings file counts: the data folder's when it has one, else the config folder's (when
    // there is one); a file that is there but unreadable still counts, so it is reported, not skipped.
    static std::filesystem::path Locate(const std::filesystem::path& dataDir,
                                        const std::optional<std::filesystem::path>& configDir);
    // A missing file gives no settings; an unreadable or malformed one is logged and gives none.
    static AppSettings Load(const std::filesystem::path& file);

    void Set(std::string key, std::string value) { values[std::move(key)] = std::move(value); }
    // The environment variable when it is set and not empty, else the file's value; none when
    // neither is there.
    std::optional<std::string> Get(std::string_view key, const char* environmentVariable) const;

    // The address the internet probe sends its HEAD request to.
    std::optional<std::string> ProbeUrl() const { return Get(ProbeUrlKey, ProbeUrlVariable); }
    std::optional<std::string> RemoteConfigUrl() const {
        return Get(RemoteConfigUrlKey, RemoteConfigUrlVariable);
    }
    // A number of seconds above 0 and at most the maximum (a file may give it as a JSON number);
    // anything else is logged and the default holds.
    double RemoteConfigTimeoutSeconds() const;
    // The setting when there is one, else the build's.
    StoreFlavour TargetStore() const;

    // Empty when it is not set: a skin's file name then keeps the host.
    std::string ContentHostSuffix() const {
        return Get(ContentHostSuffixKey, ContentHostSuffixVariable).value_or("");
    }

    // The addresses opened outside the app are checked (IsAllowedOutsideAddress): one that fails is
    // logged and left out, which leaves its control out too.
    // The store page of the rate-us flow.
    std::optional<std::string> RatingUrl() const;
    // The JSON text of the cross-promotion request the button starts with.
    std::optional<std::string> CrossPromoDefault() const;
    // The grown-ups' links: name -> address.
    Links OutsideLinks() const;

    void SetLinks(Links value) { links = std::move(value); }
    // Tests only: plain http to their own loopback servers (IsAllowedOutsideAddress).
    void SetAllowLoopbackHttp(bool value) { allowLoopbackHttp = value; }
    bool AllowLoopbackHttp() const { return allowLoopbackHttp; }

private:
    std::optional<std::string> CheckedAddress(std::string_view what, std::optional<std::string> url) const;

    std::map<std::string, std::string, std::less<>> values;
    Links links;
    bool allowLoopbackHttp = false;
};

} // namespace tintwell
