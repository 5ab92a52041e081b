#pragma once

namespace engine {

// The object layers the app uses; UI elements live on layer 5.
namespace Layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
} // namespace Layers

} // namespace engine
