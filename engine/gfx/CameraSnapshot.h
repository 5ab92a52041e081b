#pragma once

#include "engine/gfx/DrawList.h"
#include "engine/io/Image.h"

#include <memory>
#include <span>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class TextureBase;

// A camera's view taken now and drawn later, on any thread, with a software backend of its own. It
// holds every texture it draws: a render texture by a copy that shares its tiles until either is
// written, a texture named among `owners` by that reference, anything else by a copy of its pixels.
// A texture made on first use that it holds must not be released until it is drawn.
class CameraSnapshot {
public:
    // Main thread.
    static CameraSnapshot Take(Renderer& renderer, const Camera& camera, int width, int height,
                               std::span<const std::shared_ptr<TextureBase>> owners);

    // Any thread, once at a time. Rows from the bottom, as the target's pixels would be.
    Image Draw() const;

    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    DrawList list_;
    Color clear_;
    int width_ = 0, height_ = 0;
    std::vector<std::shared_ptr<const TextureBase>> held_;
};

} // namespace engine
