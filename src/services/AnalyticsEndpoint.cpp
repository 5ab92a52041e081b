/*
 * Turns three settings into an endpoint, or into nothing with one logged reason. Missing settings
 * are looked for first, because the later checks dereference all three values. The address, the
 * key's length and the tag are then checked in turn, and the first failure ends the work.
 */
#include "services/AnalyticsEndpoint.h"

#include "engine/core/Log.h"
#include "services/AppSettings.h"
#include "services/OutsideAddress.h"

#include <algorithm>
#include <tuple>

namespace tintwell {

namespace {

std::optional<AnalyticsEndpoint> Off(const std::string& why) {
    engine::Log::Info("Own analytics is off: " + why);
    return std::nullopt;
}

// The bounds leave out the space (0x20), control characters and DEL (0x7f). Taking unsigned char
// makes bytes from 0x80 up compare as large numbers, so they fail as well.
bool IsHeaderToken(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f; });
}

} // namespace

std::optional<AnalyticsEndpoint> AnalyticsEndpoint::FromSettings(const AppSettings& settings) {
    const auto link = settings.Get(AppSettings::AnalyticsUrlKey, AppSettings::AnalyticsUrlVariable);
    const auto payloadKey = settings.Get(AppSettings::AnalyticsKeyKey, AppSettings::AnalyticsKeyVariable);
    const auto origin = settings.Get(AppSettings::AnalyticsOriginKey, AppSettings::AnalyticsOriginVariable);
    std::string missing;
    // Gathers all the missing names before giving up, so one log line tells everything that has to
    // be set.
    for (const auto& [value, variable, key] :
         {std::tuple{&link, AppSettings::AnalyticsUrlVariable, AppSettings::AnalyticsUrlKey},
          std::tuple{&payloadKey, AppSettings::AnalyticsKeyVariable, AppSettings::AnalyticsKeyKey},
          std::tuple{&origin, AppSettings::AnalyticsOriginVariable, AppSettings::AnalyticsOriginKey}})
        if (!*value)
            missing += std::string(missing.empty() ? "" : ", ") + variable + " (or \"" + std::string(key) +
                       "\" in the settings file)";
    if (!missing.empty())
        return Off("set " + missing + " to send events");
    if (!IsAllowedOutsideAddress(*link, settings.AllowLoopbackHttp()))
        return Off("its address is not https");
    // The setting's characters are the key's bytes with no decoding: 32 hex digits count as 32
    // bytes, not 16.
    if (payloadKey->size() != 16 && payloadKey->size() != 24 && payloadKey->size() != 32)
        return Off("its payload key does not have 16, 24 or 32 bytes");
    if (!IsHeaderToken(*origin))
        return Off("its origin tag is not printable ASCII without spaces");
    return AnalyticsEndpoint{*link, *payloadKey, *origin};
}

} // namespace tintwell
