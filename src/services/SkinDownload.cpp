/*
 * Fetches a skin picture and decodes it into a texture. The address is checked before any request
 * is made, then the response status, and last the picture data. A failure at one of these steps
 * logs a warning and yields a null texture, so the caller needs only one test.
 */
#include "services/SkinDownload.h"

#include "engine/gfx/Texture.h"
#include "engine/io/PictureCodec.h"
#include "engine/net/HttpFetch.h"
#include "services/OutsideAddress.h"
#include "services/SkinLimits.h"
#include "services/Utilities.h"

#include <chrono>

namespace tintwell {

namespace {
// The loader stays up while a skin downloads: a slow content network must not hold the start long.
constexpr std::chrono::seconds DownloadTimeOut{15};
} // namespace

// The link is taken by value so that the coroutine owns it across the wait; the client is only
// referenced and must outlive the task.
engine::Task<std::shared_ptr<engine::Texture>> DownloadSkinAsync(engine::HttpClient& client, std::string link,
                                                                 bool allowLoopbackHttp) {
    if (!IsAllowedOutsideAddress(link, allowLoopbackHttp)) {
        Utilities::PrintWarning("the skin address \"" + link + "\" is not https; nothing is downloaded");
        co_return nullptr;
    }
    engine::HttpRequestOptions options;
    // Copied, not moved, because the later warnings still print the link.
    options.url = link;
    options.timeout = DownloadTimeOut;
    options.maxResponseBytes = SkinLimits::MaxDownloadBytes;
    engine::HttpResponse response;
    try {
        response = co_await engine::FetchAsync(client, std::move(options));
    } catch (const std::exception& error) {
        Utilities::PrintWarning("the skin " + link + " cannot be requested: " + error.what());
        co_return nullptr;
    }
    // Another success code, such as 204, is refused too, as only a 200 is taken to carry the whole
    // picture.
    if (!response.IsSuccess() || response.statusCode != 200) {
        Utilities::PrintWarning("the skin " + link + " was not downloaded (status " +
                                std::to_string(response.statusCode) +
                                (response.errorMessage.empty() ? "" : ", " + response.errorMessage) + ")");
        co_return nullptr;
    }
    try {
        co_return std::make_shared<engine::Texture>(engine::DecodePicture(response.body, SkinLimits::Decode));
    } catch (const std::exception& error) {
        Utilities::PrintWarning("the skin " + link + " is not a usable picture: " + error.what());
        co_return nullptr;
    }
}

} // namespace tintwell
