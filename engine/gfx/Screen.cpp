#include "engine/gfx/Screen.h"

#include <algorithm>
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
    const auto w = static_cast<float>(width_), h = static_cast<float>(height_);
    if (insets_) {
        // Margins wider than the screen leave an empty area at their meeting point, never a negative one.
        const float left = std::clamp(insets_->left, 0.0f, w), bottom = std::clamp(insets_->bottom, 0.0f, h);
        const float right = std::clamp(w - insets_->right, left, w),
                    top = std::clamp(h - insets_->top, bottom, h);
        return {left, bottom, right - left, top - bottom};
    }
    return safeArea_.value_or(Rect{0, 0, w, h});
}

} // namespace engine
