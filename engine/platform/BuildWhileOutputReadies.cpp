#include "engine/platform/BuildWhileOutputReadies.h"

#include "engine/gfx/Renderer.h"

#include <future>

namespace engine {

void BuildWhileOutputReadies(Renderer& renderer, const std::function<void()>& build) {
    RenderBackend* backend = renderer.Backend();
    if (!backend || !backend->OutputPending()) {
        build();
        return;
    }
    // A failure of either waits for the build to end; the build's is rethrown by get().
    auto building = std::async(std::launch::async, build);
    backend->ReadyOutput();
    building.get();
}

} // namespace engine
