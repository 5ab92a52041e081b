/*
 * Finds the scene's one FileDrops system, adding it on the first request.
 */
#include "engine/platform/FileDrops.h"

namespace engine {

FileDrops& FileDrops::Of(Scene& scene) {
    if (auto* drops = scene.GetSystem<FileDrops>())
        return *drops;
    return scene.AddSystem(std::make_unique<FileDrops>());
}

} // namespace engine
