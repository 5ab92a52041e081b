#pragma once

#include <optional>
#include <string>

namespace tintwell {

class AppSettings;

// Where and how the app's own analytics events are posted, agreed with the endpoint. The key and
// the tag are secrets: they are never logged.
struct AnalyticsEndpoint {
    std::string link;
    // 16, 24 or 32 bytes.
    std::string payloadKey;
    // The client-platform tag sent as the "mainorigin" header.
    std::string mainOrigin;

    // None, with one log line saying why, when a setting is missing or unusable: the address must be
    // https (loopback http only under the test setting).
    static std::optional<AnalyticsEndpoint> FromSettings(const AppSettings& settings);
};

} // namespace tintwell
