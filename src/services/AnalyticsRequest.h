#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tintwell {

// An event's parameters in the order they were added; an entry without a value is left out.
using AnalyticsProperties = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The record the endpoint receives, serialised with its two fields in this order.
struct AnalyticsRequest {
    std::string eventName;
    std::string custom_params;

    // {"eventName":"…","custom_params":"…"}, no white space; text that is not UTF-8 is replaced.
    std::string ToJson() const;
};

} // namespace tintwell
