#pragma once

#include "engine/platform/AppOptions.h"

#include <filesystem>

namespace engine {
class Scene;
}

namespace tintwell {

// The composition root: builds the app's one scene from the shipped assets in `assetsDir` (cameras,
// canvases, every screen and controller with its references, and the bindings of buttons and
// toggles), with the persistent data folder of `options`. Throws AssetLoadError on broken shipped
// data: the app does not start half-loaded.
void BuildAppScene(engine::Scene& scene, const engine::AppOptions& options,
                   const std::filesystem::path& assetsDir);

} // namespace tintwell
