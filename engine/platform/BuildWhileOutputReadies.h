#pragma once

#include <functional>

namespace engine {

class Renderer;

// Runs `build`, which fills the scene whose frames `renderer` shows. While the window's first surface is
// still to be made (SDL may probe OpenGL for it, which takes about as long as the whole build), the
// build runs on a thread of its own and this one makes the surface meanwhile; the build must then
// leave the window system alone, as a scene's build does. Otherwise it runs here. Whatever the build
// throws is thrown here.
void BuildWhileOutputReadies(Renderer& renderer, const std::function<void()>& build);

} // namespace engine
