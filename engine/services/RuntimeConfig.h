#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The values of the app configuration: the members of one JSON object, read by key with a default.
// A key that is missing, or holds a value of another kind, reads as the default.
class RuntimeConfig {
public:
    RuntimeConfig() = default;
    // A value that is not an object gives an empty configuration.
    explicit RuntimeConfig(nlohmann::json values);

    // An object or array value as its JSON text; a string value as the string itself, for documents
    // that carry a JSON value as text.
    std::string GetJson(std::string_view key, std::string_view defaultValue = "{}") const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

private:
    const nlohmann::json* Find(std::string_view key) const;

    nlohmann::json values = nlohmann::json::object();
};

} // namespace engine
