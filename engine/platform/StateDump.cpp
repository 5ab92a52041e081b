/*
 * Keeps one dump per scene as a scene system and builds its JSON afresh at each call; hooks run
 * last and can overwrite earlier keys.
 */
#include "engine/platform/StateDump.h"

namespace engine {

StateDump& StateDump::Of(Scene& scene) {
    if (auto* dump = scene.GetSystem<StateDump>())
        return *dump;
    return scene.AddSystem(std::make_unique<StateDump>());
}

nlohmann::json StateDump::Build(const Scene& scene) const {
    nlohmann::json state = nlohmann::json::object();
    state["frame"] = scene.GetTime().frameCount;
    state["time"] = scene.GetTime().time;
    for (const Hook& hook : hooks_)
        hook(state);
    return state;
}

} // namespace engine
