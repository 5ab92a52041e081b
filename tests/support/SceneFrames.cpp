/*
 * Alternates a condition check, one scene frame and a short sleep on the calling thread until the
 * condition holds or time runs out.
 */
#include "tests/support/SceneFrames.h"

#include "engine/core/Scene.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace engine::test {

void RunSceneFramesUntil(Scene& scene, const std::function<bool()>& done, std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        // Tested only between frames, so a frame that blocks is not cut short.
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(std::string(what) + " is still running after 10 s");
        scene.RunFrame(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace engine::test
