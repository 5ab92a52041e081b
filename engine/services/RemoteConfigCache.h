#pragma once

#include "engine/core/JsonLimits.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder;

// The last good remote-configuration document and the ETag it came with, kept in one file of the data
// folder so that the two always belong together.
struct RemoteConfigCache {
    static constexpr std::string_view FileName = "remote-config.json";
    // A document beyond these is refused, from the server and from the file alike.
    static constexpr JsonLimits DocumentLimits{.maxBytes = std::size_t{256} << 10, .maxDepth = 16};

    // A JSON object.
    nlohmann::json document;
    // Empty when the server sent none, or one that could not be sent back.
    std::string etag;

    // Whether a server's ETag can go back as If-None-Match: visible ASCII and spaces, at most 256.
    static bool IsUsableEtag(std::string_view etag);
    // The document a server sent: a JSON object within the limits; none, with the reason in `why`,
    // for anything else.
    static std::optional<nlohmann::json> ParseDocument(std::string_view text, std::string& why);

    // None when there is no cache; a damaged or unreadable one is logged and reads as none.
    static std::optional<RemoteConfigCache> Load(const DataFolder& folder);
    // Replaces the file atomically; throws IoError.
    void Save(const DataFolder& folder) const;
};

} // namespace engine
