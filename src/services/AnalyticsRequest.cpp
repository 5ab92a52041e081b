/*
 * Serialises an event compactly; ordered_json keeps the insertion order, and the replace handler
 * stops dump throwing on invalid UTF-8.
 */
#include "services/AnalyticsRequest.h"

#include <nlohmann/json.hpp>

namespace tintwell {

std::string AnalyticsRequest::ToJson() const {
    const nlohmann::ordered_json record = {{"eventName", eventName}, {"custom_params", custom_params}};
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace tintwell
