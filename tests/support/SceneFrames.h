#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Scene;
}

namespace engine::test {

// Runs the scene's frames, as the app does, until `done` holds, with a millisecond's sleep between
// them for real I/O (a loopback server) to answer. Throws std::runtime_error naming `what` when it
// still does not hold after 10 s of real time.
void RunSceneFramesUntil(Scene& scene, const std::function<bool()>& done, std::string_view what);

} // namespace engine::test
