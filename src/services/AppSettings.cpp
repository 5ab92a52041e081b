/*
 * Loads the settings file into a map of strings and answers typed questions from it. Get is the
 * common path: the environment comes first, then the file, and empty text counts as unset in both.
 * Values are stored mostly as they were read and are checked when asked for, so a bad address or
 * time-out is logged on each call that reads it. Problems with the file or a value are logged and
 * lead to a default or to none.
 */
#include "services/AppSettings.h"

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/io/IoError.h"
#include "engine/io/ReadRegularFile.h"
#include "services/CrossPromoRequest.h"
#include "services/OutsideAddress.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace tintwell {

namespace {
// The size limit is 64 * 1024 = 65,536 bytes; the same limits bound the read and the check before
// parsing.
constexpr engine::JsonLimits Limits{.maxBytes = std::size_t{64} << 10, .maxDepth = 8};

// symlink_status does not follow a link, so a link whose target is gone still counts as there;
// Load then tries to read it and logs the failure.
bool IsThere(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(file, error));
}

void Warn(const std::filesystem::path& file, const std::string& key, const char* what) {
    engine::Log::Warning("Settings file " + file.string() + ": \"" + key + "\" " + what + " and is ignored");
}

// The string members of a JSON object; the others are logged and left out.
AppSettings::Links LinksOf(const nlohmann::json& table, const std::string& where) {
    // One bad entry costs only itself; the other links are kept.
    AppSettings::Links links;
    for (const auto& [name, address] : table.items()) {
        if (address.is_string())
            links[name] = address.get<std::string>();
        else
            engine::Log::Warning(where + ": the link \"" + name + "\" is not a string and is ignored");
    }
    return links;
}

} // namespace

std::filesystem::path AppSettings::Locate(const std::filesystem::path& dataDir,
                                          const std::optional<std::filesystem::path>& configDir) {
    const std::filesystem::path inData = dataDir / FileName;
    // The config folder's file is chosen only when it exists and the data folder has none. With
    // neither, the data folder's path is returned, and Load gives empty settings for it.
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
    // Size and nesting are checked on the raw text, before the parser builds anything from it.
    if (const auto breach = engine::JsonLimitBreach(text, Limits)) {
        engine::Log::Warning("Settings file " + file.string() + " is " + *breach + "; no settings are used");
        return settings;
    }
    // With exceptions turned off, malformed text gives a discarded value. That is not an object
    // either, so the one test below covers both cases.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("Settings file " + file.string() +
                             " is not a JSON object; no settings are used");
        return settings;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == LinksKey) {
            if (value.is_object())
                settings.SetLinks(LinksOf(value, "Settings file " + file.string()));
            else
                Warn(file, key, "is not an object");
        } else if (key == AllowLoopbackHttpKey) {
            if (value.is_boolean())
                settings.SetAllowLoopbackHttp(value.get<bool>());
            else
                Warn(file, key, "is not true or false");
        } else if (key == CrossPromoDefaultKey && value.is_object()) {
            // The object is stored as its JSON text, the same form the environment variable or a
            // string in the file would give, so CrossPromoDefault has one form to parse.
            settings.Set(key, value.dump());
        } else if (key == RemoteConfigTimeoutSecondsKey && value.is_number()) {
            // A number is kept as text too: 15 becomes "15", which RemoteConfigTimeoutSeconds
            // parses again.
            settings.Set(key, value.dump());
        } else if (value.is_string()) {
            // String keys are not compared with the known ones, so a misspelt key is stored
            // without a warning and simply never asked for.
            settings.Set(key, value.get<std::string>());
        } else {
            Warn(file, key, "is not a string");
        }
    }
    return settings;
}

// An absent address passes through silently; only one that is there and not allowed is logged.
std::optional<std::string> AppSettings::CheckedAddress(std::string_view what,
                                                       std::optional<std::string> url) const {
    if (url && !IsAllowedOutsideAddress(*url, allowLoopbackHttp)) {
        engine::Log::Warning("The " + std::string(what) + " address " + *url +
                             " is not https and is not used");
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> AppSettings::RatingUrl() const {
    return CheckedAddress("rating", Get(RatingUrlKey, RatingUrlVariable));
}

std::optional<std::string> AppSettings::CrossPromoDefault() const {
    std::optional<std::string> json = Get(CrossPromoDefaultKey, CrossPromoDefaultVariable);
    if (!json)
        return std::nullopt;
    const std::optional<CrossPromoRequest> request = CrossPromoRequest::Parse(*json);
    if (!request) {
        engine::Log::Warning("The cross-promotion setting is not a JSON object and is not used");
        return std::nullopt;
    }
    // A request with an empty appUrl is turned into an absent address, so it gives none here
    // without a warning. The parsed request serves only for these checks; the caller gets the
    // original text.
    if (!CheckedAddress("cross-promotion",
                        request->appUrl.empty() ? std::nullopt : std::optional(request->appUrl)))
        return std::nullopt;
    return json;
}

AppSettings::Links AppSettings::OutsideLinks() const {
    Links table = links;
    // A valid table from the environment replaces the file's as a whole and is not merged with it:
    // "{}" leaves no links at all. Text that is not a JSON object keeps the file's table.
    if (const char* fromEnvironment = std::getenv(LinksVariable); fromEnvironment && *fromEnvironment) {
        const nlohmann::json parsed = nlohmann::json::parse(fromEnvironment, nullptr, false);
        if (parsed.is_object())
            table = LinksOf(parsed, LinksVariable);
        else
            engine::Log::Warning(std::string(LinksVariable) + " is not a JSON object and is ignored");
    }
    // Addresses are checked after the source is chosen, so both sources meet the same rule.
    Links checked;
    for (const auto& [name, address] : table)
        if (std::optional<std::string> url = CheckedAddress("link \"" + name + "\"", address))
            checked[name] = *url;
    return checked;
}

double AppSettings::RemoteConfigTimeoutSeconds() const {
    const std::optional<std::string> text =
        Get(RemoteConfigTimeoutSecondsKey, RemoteConfigTimeoutSecondsVariable);
    if (!text)
        return DefaultRemoteConfigTimeoutSeconds;
    double seconds = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), seconds);
    // The whole text must be a number: "10s" stops at the "s" and is refused. Writing !(seconds >
    // 0) also refuses NaN, which "seconds <= 0" would let through. 120 is accepted, while 121
    // falls back to 10.
    if (error != std::errc() || end != text->data() + text->size() || !(seconds > 0) ||
        seconds > MaxRemoteConfigTimeoutSeconds) {
        engine::Log::Warning("The remote configuration's time-out \"" + *text +
                             "\" is not a number of seconds "
                             "above 0 and at most " +
                             std::to_string(static_cast<int>(MaxRemoteConfigTimeoutSeconds)) + "; " +
                             std::to_string(static_cast<int>(DefaultRemoteConfigTimeoutSeconds)) +
                             " s is used");
        return DefaultRemoteConfigTimeoutSeconds;
    }
    return seconds;
}

StoreFlavour AppSettings::TargetStore() const {
    const std::optional<std::string> name = Get(StoreFlavourKey, StoreFlavourVariable);
    if (!name)
        return BuildStoreFlavour();
    const StoreFlavour flavour = ParseStoreFlavour(*name);
    // A name that is not recognised gives Unknown, not the build's flavour. Only the Unknown
    // flavour's own key prefix may choose it without a warning.
    if (flavour == StoreFlavour::Unknown && *name != KeyPrefix(StoreFlavour::Unknown))
        engine::Log::Warning("The store flavour \"" + *name +
                             "\" is not google, amazon or apple; the "
                             "\"unknown\" keys are used");
    return flavour;
}

// A null variable name skips the environment. The result is a copy, so it does not depend on the
// environment's buffer or on the map afterwards.
std::optional<std::string> AppSettings::Get(std::string_view key, const char* environmentVariable) const {
    if (environmentVariable)
        if (const char* fromEnvironment = std::getenv(environmentVariable);
            fromEnvironment && *fromEnvironment)
            return std::string(fromEnvironment);
    // The map's transparent comparator lets find take the string_view without building a string.
    if (auto it = values.find(key); it != values.end() && !it->second.empty())
        return it->second;
    return std::nullopt;
}

} // namespace tintwell
