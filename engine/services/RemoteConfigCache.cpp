/*
 * Checks, stores and reloads the last good configuration document with its ETag. ParseDocument
 * judges what a server sent, Save wraps document and ETag in one JSON object, and Load checks that
 * wrapper again, since the file may have changed on disk. Any damage to the document costs the
 * whole cache, while a bad ETag costs only itself.
 */
#include "engine/services/RemoteConfigCache.h"

#include "engine/core/Log.h"
#include "engine/io/DataFolder.h"
#include "engine/io/IoError.h"

#include <algorithm>

namespace engine {

namespace {

// The document sits one level inside the file's object.
constexpr JsonLimits FileLimits{.maxBytes = RemoteConfigCache::DocumentLimits.maxBytes + 1024,
                                .maxDepth = RemoteConfigCache::DocumentLimits.maxDepth + 1};
constexpr std::size_t MaxEtagLength = 256;

std::optional<RemoteConfigCache> Damaged(const std::string& why) {
    Log::Warning("The cached remote configuration " + why + " and is not used");
    return std::nullopt;
}

} // namespace

bool RemoteConfigCache::IsUsableEtag(std::string_view etag) {
    // Refusing control characters keeps line breaks out of the request header the tag is later
    // sent in.
    return !etag.empty() && etag.size() <= MaxEtagLength &&
           std::all_of(etag.begin(), etag.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7f; });
}

std::optional<nlohmann::json> RemoteConfigCache::ParseDocument(std::string_view text, std::string& why) {
    if (const auto breach = JsonLimitBreach(text, DocumentLimits)) {
        why = "the document is " + *breach;
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value, which is not an object and so
    // fails the next check too.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        why = "the document is not a JSON object";
        return std::nullopt;
    }
    return document;
}

std::optional<RemoteConfigCache> RemoteConfigCache::Load(const DataFolder& folder) {
    std::string text;
    try {
        if (!folder.Exists(FileName))
            return std::nullopt;
        // The wrapper gets 1024 bytes and one nesting level more than a document: 263168 bytes and
        // depth 17, against 262144 and 16.
        text = folder.ReadAllText(FileName, FileLimits.maxBytes);
    } catch (const IoError& error) {
        return Damaged(std::string("cannot be read (") + error.what() + ")");
    }
    if (const auto breach = JsonLimitBreach(text, FileLimits))
        return Damaged("is " + *breach);
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (!file.is_object())
        return Damaged("is not a JSON object");
    const auto document = file.find("document");
    if (document == file.end() || !document->is_object())
        return Damaged("holds no document");
    // Only the document's value is moved out; the file object keeps its other entries, so the ETag
    // can still be looked up.
    RemoteConfigCache cache{std::move(*document), {}};
    // Without a usable tag the document still serves, and the next request is simply
    // unconditional.
    if (const auto etag = file.find("etag");
        etag != file.end() && etag->is_string() && IsUsableEtag(etag->get_ref<const std::string&>()))
        cache.etag = etag->get<std::string>();
    return cache;
}

void RemoteConfigCache::Save(const DataFolder& folder) const {
    nlohmann::json file = {{"document", document}};
    // An empty tag is left out, and Load reads a missing one back as empty.
    if (!etag.empty())
        file["etag"] = etag;
    folder.WriteAllText(FileName, file.dump());
}

} // namespace engine
