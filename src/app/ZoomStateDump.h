#pragma once

namespace engine {
class Scene;
}

namespace tintwell {

class ZoomController;

// Adds "zoom" to the automation state dump: {"scale": 2.5, "center": [x, y]} with the centre in page
// pixels from the page's top-left corner, or null with no page open.
void InstallZoomStateDump(engine::Scene& scene, ZoomController& zoom);

} // namespace tintwell
