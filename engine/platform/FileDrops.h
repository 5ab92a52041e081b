#pragma once

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

#include <filesystem>

namespace engine {

// Files the user dropped on the window, or a script's "drop" steps: each is raised once, on the main
// thread, between frames.
class FileDrops final : public SceneSystem {
public:
    static FileDrops& Of(Scene& scene);

    Event<std::filesystem::path> onFileDropped;

    void Drop(const std::filesystem::path& file) const { onFileDropped.Invoke(file); }
};

} // namespace engine
