/*
 * Keeps one PNG for each skin key in a folder of its own, under a file name derived from the
 * picture's address. Loading and saving build the same path from the request, so a changed link
 * misses the old file. Loading answers any failure with no texture, while saving lets errors reach
 * the caller.
 */
#include "services/SkinCache.h"

#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PngCodec.h"
#include "services/CrossPromoRequest.h"
#include "services/SkinKey.h"
#include "services/SkinLimits.h"
#include "services/Utilities.h"

#include <stdexcept>

namespace tintwell {

namespace {

void RemoveEvery(std::string& text, std::string_view part) {
    // An empty part would match at every position and erase nothing, so the loop would never end.
    if (part.empty())
        return;
    // Erasing pulls the following text to the same position, so the search goes on from there.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

} // namespace

SkinCache::SkinCache(std::shared_ptr<const engine::DataFolder> dataFolder, std::string contentHostSuffix)
    : dataFolder(std::move(dataFolder)), contentHostSuffix(std::move(contentHostSuffix)) {}

std::string SkinCache::ConvertUrlToFileName(std::string_view url) const {
    std::string name(url);
    // The order matters: slashes and colons are gone before the suffix is looked for. With no
    // suffix, "x/y.png" becomes "xy", and then "xy.png".
    for (std::string_view part : {std::string_view("/"), std::string_view(":"), std::string_view(".png"),
                                  std::string_view("https"), std::string_view(contentHostSuffix)})
        RemoveEvery(name, part);
    return name + ".png";
}

std::string SkinCache::KeyFolder(const CrossPromoRequest& request) const {
    if (!IsPlainSkinKey(request.key))
        throw std::invalid_argument("the skin key \"" + request.key + "\" is not a plain name");
    return std::string(FolderName) + "/" + request.key;
}

std::optional<std::string> SkinCache::CacheFile(const CrossPromoRequest& request) const {
    if (!IsPlainSkinKey(request.key))
        return std::nullopt;
    return KeyFolder(request) + "/" + ConvertUrlToFileName(request.link);
}

std::shared_ptr<engine::Texture> SkinCache::LoadTexture(const CrossPromoRequest* request) const {
    if (!request)
        return nullptr;
    const std::optional<std::string> file = CacheFile(*request);
    try {
        if (!file || !dataFolder->Exists(*file))
            return nullptr;
        return std::make_shared<engine::Texture>(engine::DecodePng(
            dataFolder->ReadAllBytes(*file, SkinLimits::MaxCachedBytes), SkinLimits::Decode));
    } catch (const std::exception& error) {
        // Reading file is valid here, because an empty one returns before anything in the try
        // block can throw.
        Utilities::PrintWarning("the cached skin " + *file + " is not used: " + error.what());
        return nullptr;
    }
}

void SkinCache::SaveTexture(const engine::Texture& texture, const CrossPromoRequest& request) const {
    const std::string folder = KeyFolder(request);
    // Encoded before the old folder is deleted, so a failure in encoding leaves the cached picture
    // in place.
    const std::vector<std::uint8_t> png = engine::EncodePng(texture.Pixels());
    dataFolder->DeleteFolder(folder);
    dataFolder->CreateFolder(folder);
    dataFolder->WriteAllBytes(folder + "/" + ConvertUrlToFileName(request.link), png);
}

} // namespace tintwell
