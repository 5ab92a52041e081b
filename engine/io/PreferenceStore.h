#pragma once

#include "engine/core/JsonLimits.h"
#include "engine/io/DataFolder.h"

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The app's key-value preferences: string keys, 32-bit integer and string values, kept in memory
// and written to one JSON file in the data folder at each Flush (atomically, so a crash leaves the
// previous or the new store, never a torn one). A missing file is an empty store; a damaged one is
// reported to the log and also read as empty, never fatal.
//
// A value of the other kind reads as absent (GetInt of a string gives the default) while HasKey
// still sees the key. Values of kinds this store does not write (found in a hand-edited file) are
// kept as they are. Strings are stored as UTF-8; invalid sequences are written as U+FFFD.
// Safe to use from several threads.
class PreferenceStore {
public:
    static constexpr std::string_view DefaultFileName = "preferences.json";

    explicit PreferenceStore(DataFolder folder, std::string fileName = std::string(DefaultFileName));

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Changes reach the disk only here. Returns false when the file could not be written; the
    // failure is logged and the values stay in memory for the next Flush.
    bool Flush();

private:
    static constexpr JsonLimits Limits{};

    void Load();

    DataFolder folder;
    std::string fileName;
    mutable std::mutex mutex;
    nlohmann::json values = nlohmann::json::object();
};

} // namespace engine
