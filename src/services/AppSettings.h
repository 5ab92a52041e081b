#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tintwell {

// Settings that must not live in the code (service addresses). Each one comes from its environment
// variable or, without one, from the settings file: a JSON object of strings. A missing setting
// leaves its service off.
class AppSettings {
public:
    static constexpr std::string_view ProbeUrlKey = "probeUrl";
    static constexpr const char* ProbeUrlVariable = "TINTWELL_PROBE_URL";

    AppSettings() = default;
    // A missing file gives no settings; an unreadable or malformed one is logged and gives none.
    static AppSettings Load(const std::filesystem::path& file);

    void Set(std::string key, std::string value) { values[std::move(key)] = std::move(value); }
    // The environment variable when it is set and not empty, else the file's value; none when
    // neither is there.
    std::optional<std::string> Get(std::string_view key, const char* environmentVariable) const;

    // The address the internet probe sends its HEAD request to.
    std::optional<std::string> ProbeUrl() const { return Get(ProbeUrlKey, ProbeUrlVariable); }

private:
    std::map<std::string, std::string, std::less<>> values;
};

} // namespace tintwell
