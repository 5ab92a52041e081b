#include "services/AppSettings.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/io/IoError.h"
#include "engine/io/ReadRegularFile.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace tintwell {

namespace {
constexpr engine::JsonLimits Limits{.maxBytes = std::size_t{64} << 10, .maxDepth = 8};

bool IsThere(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}
} // namespace

std::filesystem::path AppSettings::Locate(const std::filesystem::path& dataDir,
                                          const std::optional<std::filesystem::path>& configDir) {
    const std::filesystem::path inData = dataDir / FileName;
    if (configDir && !IsThere(inData) && IsThere(*configDir / FileName))
        return *configDir / FileName;
    return inData;
}

AppSettings AppSettings::Load(const std::filesystem::path& file) {
    AppSettings settings;
    if (!IsThere(file))
        return settings;
    std::string text;
    try {
        const std::vector<std::uint8_t> bytes = engine::ReadRegularFile(file, Limits.maxBytes);
        text.assign(bytes.begin(), bytes.end());
    } catch (const engine::IoError& readError) {
        engine::Log::Warning(std::string(readError.what()) + "; no settings are used");
        return settings;
    }
    if (const auto breach = engine::JsonLimitBreach(text, Limits)) {
        engine::Log::Warning("Settings file " + file.string() + " is " + *breach + "; no settings are used");
        return settings;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("Settings file " + file.string() +
                             " is not a JSON object; no settings are used");
        return settings;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == AllowLoopbackHttpKey && value.is_boolean())
            settings.SetAllowLoopbackHttp(value.get<bool>());
        else if (value.is_string())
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
