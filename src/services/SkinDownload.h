#pragma once

#include "engine/async/Task.h"

#include <memory>
#include <string>

namespace engine {
class HttpClient;
class Texture;
} // namespace engine

namespace tintwell {

// Downloads a skin's picture from `link`: https only (plain http to this machine under
// `allowLoopbackHttp`), at most SkinLimits::MaxDownloadBytes, a PNG or a JPEG by its content whatever
// the address or the server says, at most SkinLimits::MaxSide pixels a side. Anything else gives no
// texture and a warning that says why; it never throws.
engine::Task<std::shared_ptr<engine::Texture>> DownloadSkinAsync(engine::HttpClient& client, std::string link,
                                                                 bool allowLoopbackHttp);

} // namespace tintwell
