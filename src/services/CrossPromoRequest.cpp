#include "services/CrossPromoRequest.h"

#include <nlohmann/json.hpp>

namespace tintwell {

std::optional<CrossPromoRequest> CrossPromoRequest::Parse(std::string_view json) {
    const nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (!value.is_object())
        return std::nullopt;
    auto member = [&value](const char* name) {
        const auto found = value.find(name);
        return found != value.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    return CrossPromoRequest{member("key"), member("link"), member("appUrl")};
}

} // namespace tintwell
