#include "services/CrossPromoRequest.h"

#include "engine/core/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace tintwell {

namespace {
// A request is a flat object of three strings; the text may come from the remote configuration.
constexpr engine::JsonLimits Limits{.maxBytes = std::size_t{64} << 10, .maxDepth = 8};
} // namespace

std::optional<CrossPromoRequest> CrossPromoRequest::Parse(std::string_view json) {
    if (engine::JsonLimitBreach(json, Limits))
        return std::nullopt;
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
