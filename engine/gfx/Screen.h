#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

#include <optional>

namespace engine {

// Margins along the screen's edges, in pixels.
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

// The output's size in pixels, its safe area (the part no notch or rounded corner covers) and its
// density. The platform keeps the size current; tests set what they need.
class Screen : public SceneSystem {
public:
    static constexpr int DefaultWidth = 1280;
    static constexpr int DefaultHeight = 800;

    // The scene's screen, made at the default size on first use.
    static Screen& Of(Scene& scene);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Throws std::invalid_argument unless both sides are positive.
    void SetSize(int width, int height);

    // Pixels from the bottom-left; the whole screen unless one was set.
    Rect SafeArea() const;
    void SetSafeArea(std::optional<Rect> area) {
        safeArea_ = area;
        insets_.reset();
    }
    // A safe area given as the unsafe margins along each edge, which follows the screen's size.
    void SetSafeAreaInsets(Insets insets) {
        insets_ = insets;
        safeArea_.reset();
    }

    float Dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

private:
    int width_ = DefaultWidth;
    int height_ = DefaultHeight;
    std::optional<Rect> safeArea_;
    std::optional<Insets> insets_;
    float dpi_ = 96;
};

} // namespace engine
