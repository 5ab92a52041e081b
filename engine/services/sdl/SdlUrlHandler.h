#pragma once

#include "engine/services/UrlHandler.h"

namespace engine {

// The desktop's URL handler: SDL hands the address to the system's browser or store app.
class SdlUrlHandler final : public UrlHandler {
public:
    bool OpenURL(const std::string& url) override;
};

} // namespace engine
