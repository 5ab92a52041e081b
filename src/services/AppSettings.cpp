#include "services/AppSettings.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace tintwell {

AppSettings AppSettings::Load(const std::filesystem::path& file) {
    AppSettings settings;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return settings;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in.is_open())
        text << in.rdbuf();
    if (!in.is_open() || in.bad()) {
        engine::Log::Warning("Settings file " + file.string() + " cannot be read; no settings are used");
        return settings;
    }
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("Settings file " + file.string() +
                             " is not a JSON object; no settings are used");
        return settings;
    }
    for (const auto& [key, value] : json.items()) {
        if (value.is_string())
            settings.Set(key, value.get<std::string>());
        else
            engine::Log::Warning("Settings file " + file.string() + ": \"" + key +
                                 "\" is not a string and is ignored");
    }
    return settings;
}

std::optional<std::string> AppSettings::Get(std::string_view key, const char* environmentVariable) const {
    if (environmentVariable)
        if (const char* fromEnvironment = std::getenv(environmentVariable);
            fromEnvironment && *fromEnvironment)
            return std::string(fromEnvironment);
    if (auto it = values.find(key); it != values.end() && !it->second.empty())
        return it->second;
    return std::nullopt;
}

} // namespace tintwell
