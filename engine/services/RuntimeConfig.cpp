/*
 * Keeps one JSON object and reads it by key. The getters go through Find, which returns null for a
 * missing key, then check the value's kind before converting it, so a wrong kind gives the default
 * instead of an exception.
 */
#include "engine/services/RuntimeConfig.h"

namespace engine {

// Both uses of `values` in the initialiser mean the parameter, which hides the member.
RuntimeConfig::RuntimeConfig(nlohmann::json values)
    : values(values.is_object() ? std::move(values) : nlohmann::json::object()) {}

const nlohmann::json* RuntimeConfig::Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : &*found;
}

std::string RuntimeConfig::GetJson(std::string_view key, std::string_view defaultValue) const {
    // An array [1,2] reads as the text "[1,2]"; a number or boolean gives the default.
    const nlohmann::json* value = Find(key);
    if (value && value->is_structured())
        return value->dump();
    if (value && value->is_string())
        return value->get<std::string>();
    return std::string(defaultValue);
}

std::string RuntimeConfig::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

bool RuntimeConfig::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value && value->is_boolean() ? value->get<bool>() : defaultValue;
}

} // namespace engine
