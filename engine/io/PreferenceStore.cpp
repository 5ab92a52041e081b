/*
 * Keeps preferences as one JSON object in memory, guarded by a mutex. The constructor loads the
 * file once; after that the getters and setters work on the object alone, and Flush writes the
 * whole of it back. Load leaves the object empty on each failure, so the other methods can rely on
 * `values` being an object.
 */
#include "engine/io/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/io/IoError.h"

#include <limits>

namespace engine {

using nlohmann::json;

PreferenceStore::PreferenceStore(DataFolder folder, std::string fileName)
    : folder(std::move(folder)), fileName(std::move(fileName)) {
    // Load takes no lock: it runs only here, before another thread can know the store.
    Load();
}

void PreferenceStore::Load() {
    std::string text;
    try {
        if (!folder.Exists(fileName)) {
            Log::Info("preferences: no " + fileName + " yet, starting with an empty store");
            return;
        }
        text = folder.ReadAllText(fileName, Limits.maxBytes);
    } catch (const std::exception& error) {
        Log::Warning(std::string("preferences: cannot read the store, starting empty: ") + error.what());
        return;
    }
    // Checked on the raw text, so that text beyond the limits is not parsed at all.
    if (const auto breach = JsonLimitBreach(text, Limits)) {
        Log::Warning("preferences: " + fileName + " is damaged (" + *breach +
                     "), starting with an empty store");
        return;
    }
    // With exceptions turned off, a syntax error gives a discarded value. Valid JSON such as [1]
    // is refused as well, because the lookups by key need an object.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning("preferences: " + fileName + " is damaged, starting with an empty store");
        return;
    }
    values = std::move(parsed);
}

bool PreferenceStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found == values.end() || !found->is_number_integer()) {
        return defaultValue;
    }
    // The parser stores non-negative numbers as unsigned, so they are compared as such before
    // narrowing: 3000000000 exceeds 2147483647 and gives the default instead of wrapping to a
    // negative number.
    if (found->is_number_unsigned()) {
        const auto value = found->get<std::uint64_t>();
        return value <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
                   ? static_cast<std::int32_t>(value)
                   : defaultValue;
    }
    const auto value = found->get<std::int64_t>();
    const bool fits = value >= std::numeric_limits<std::int32_t>::min() &&
                      value <= std::numeric_limits<std::int32_t>::max();
    return fits ? static_cast<std::int32_t>(value) : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found == values.end() || !found->is_string()) {
        return std::string(defaultValue);
    }
    return found->get<std::string>();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    std::lock_guard lock(mutex);
    // Adds the key or replaces its value, whatever kind that was.
    values[std::string(key)] = value;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex);
    values[std::string(key)] = std::string(value);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    const auto found = values.find(key);
    if (found != values.end()) {
        values.erase(found);
    }
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex);
    // An empty object and not null, which Load would report as damaged.
    values = json::object();
}

bool PreferenceStore::Flush() {
    // The lock is held over the write so that two flushes cannot land in the wrong order.
    std::lock_guard lock(mutex);
    try {
        // The `replace` handler matters: by default dump throws a JSON exception on invalid UTF-8,
        // which the IoError handler below would not catch.
        folder.WriteAllText(fileName, values.dump(1, '\t', false, json::error_handler_t::replace));
        return true;
    } catch (const IoError& error) {
        Log::Error(std::string("preferences: the store was not saved: ") + error.what());
        return false;
    }
}

} // namespace engine
