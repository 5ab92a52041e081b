#pragma once

#include "engine/services/UrlHandler.h"

#include <string>
#include <vector>

namespace engine {

// The handler of headless runs and tests: it opens nothing and keeps every address it was asked to
// open, in order, for tests and the state dump ("openedUrls", added by the application) to read.
class RecordingUrlHandler final : public UrlHandler {
public:
    // Installs a recording handler as the scene's.
    static RecordingUrlHandler& Install(Scene& scene);

    bool OpenURL(const std::string& url) override;
    const std::vector<std::string>& OpenedUrls() const { return openedUrls; }

private:
    std::vector<std::string> openedUrls;
};

} // namespace engine
