#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Sprite.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Object;
class RectTransform;
} // namespace engine

namespace tintwell {

// What the dialog, loader and terms builders make their controls from, supplied by the composition
// root so that every screen shares one look. The builders place what these return.
struct ScreenWidgets {
    // A square button `size` reference pixels wide showing `icon` on a face of colour `face`; it answers
    // every press with a sound and a movement.
    std::function<engine::Button&(engine::Object& parent, std::string name,
                                  std::shared_ptr<engine::Sprite> icon, engine::Color face, float size)>
        iconButton;
    // A panel of `size` in `color`; children added to it are drawn over it.
    std::function<engine::RectTransform&(engine::Object& parent, std::string name, engine::Vector2 size,
                                         engine::Color color)>
        card;
    std::filesystem::path font;        // labels
    std::filesystem::path fontRegular; // running text
};

} // namespace tintwell
