#pragma once

#include "engine/gfx/Texture.h"

#include <memory>

namespace tintwell::test {

// Small brush stamps for pixel tests, white with the shape in alpha.
std::shared_ptr<engine::Texture> HardDiscBrush(int side = 32);
// Alpha falls off linearly from the centre to the edge.
std::shared_ptr<engine::Texture> SoftDiscBrush(int side = 32);
// Only the right half is opaque: shows which way a stamp turns.
std::shared_ptr<engine::Texture> RightHalfBrush(int side = 32);
// A picture whose every pixel tells where it is: (x * 8, y * 8, 200, 255).
std::shared_ptr<engine::Texture> CoordinateTexture(int width, int height);

} // namespace tintwell::test
