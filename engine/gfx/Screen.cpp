#include "engine/gfx/Screen.h"

#include <stdexcept>

namespace engine {

Screen& Screen::Of(Scene& scene) {
    if (auto* screen = scene.GetSystem<Screen>())
        return *screen;
    return scene.AddSystem(std::make_unique<Screen>());
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("screen sides must be positive");
    width_ = width;
    height_ = height;
}

Rect Screen::SafeArea() const {
    return safeArea_.value_or(Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)});
}

} // namespace engine
