#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class DataFolder;
class Texture;
} // namespace engine

namespace tintwell {

struct CrossPromoRequest;

// The downloaded skins kept in the data folder: "AbTest/<key>/<file>", where the file name comes
// from the picture's address, one file a key and always a PNG. A key that is not a plain name
// (IsPlainSkinKey) is never looked up, written or deleted. Main thread only.
class SkinCache {
public:
    static constexpr std::string_view FolderName = "AbTest";

    // `contentHostSuffix` is the content network's host-name ending, left out of file names; empty
    // leaves the host in.
    SkinCache(std::shared_ptr<const engine::DataFolder> dataFolder, std::string contentHostSuffix);

    // The address with every "/", then ":", ".png", "https" and the host-name suffix taken out, and
    // ".png" appended.
    std::string ConvertUrlToFileName(std::string_view url) const;
    // "AbTest/<key>/<file name of the link>"; none for a key that is not a plain name.
    std::optional<std::string> CacheFile(const CrossPromoRequest& request) const;

    // The cached picture of the request's key and link; none without a request, without a file, for a
    // key that is not a plain name, and for a file that cannot be read or decoded (logged: the next
    // download replaces it).
    std::shared_ptr<engine::Texture> LoadTexture(const CrossPromoRequest* request) const;
    // Replaces the key's folder with the picture, encoded as PNG. Throws std::invalid_argument, with
    // nothing touched, for a key that is not a plain name, and IoError when the folder cannot be
    // replaced.
    void SaveTexture(const engine::Texture& texture, const CrossPromoRequest& request) const;

private:
    std::string KeyFolder(const CrossPromoRequest& request) const;

    std::shared_ptr<const engine::DataFolder> dataFolder;
    std::string contentHostSuffix;
};

} // namespace tintwell
