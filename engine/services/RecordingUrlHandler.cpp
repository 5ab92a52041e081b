#include "engine/services/RecordingUrlHandler.h"

#include "engine/core/Log.h"
#include "engine/platform/StateDump.h"

namespace engine {

RecordingUrlHandler& RecordingUrlHandler::Install(Scene& scene) {
    auto& handler = static_cast<RecordingUrlHandler&>(
        UrlHandler::Install(scene, std::make_unique<RecordingUrlHandler>()));
    StateDump::Of(scene).AddDumpHook([&scene](nlohmann::json& state) {
        auto* recording = dynamic_cast<const RecordingUrlHandler*>(scene.GetSystem<UrlHandler>());
        state["openedUrls"] = recording ? recording->OpenedUrls() : std::vector<std::string>{};
    });
    return handler;
}

bool RecordingUrlHandler::OpenURL(const std::string& url) {
    Log::Info("Opening " + url + " (recorded, not opened)");
    openedUrls.push_back(url);
    return true;
}

} // namespace engine
