#pragma once

#include "engine/core/Scene.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

// The automation state dump: "frame" and "time", then whatever each hook adds, in the order the hooks
// were added. The app adds its screens and state through AddDumpHook.
class StateDump : public SceneSystem {
public:
    using Hook = std::function<void(nlohmann::json&)>;

    // The scene's dump, made on first use.
    static StateDump& Of(Scene& scene);

    void AddDumpHook(Hook hook) { hooks_.push_back(std::move(hook)); }
    nlohmann::json Build(const Scene& scene) const;

private:
    std::vector<Hook> hooks_;
};

} // namespace engine
