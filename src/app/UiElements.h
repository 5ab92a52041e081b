#pragma once

#include "engine/core/Math.h"
#include "engine/ui/TextAnchor.h"

#include <memory>
#include <string>

namespace engine {
class Object;
class RectTransform;
class Sprite;
class Text;
class UIImage;
} // namespace engine

namespace tintwell::UiElements {

// A child element whose anchors and pivot sit at the same point of its parent (0..1 on each axis),
// `position` away from it, of the given size.
engine::RectTransform& Placed(engine::Object& parent, std::string name, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);
// Sets an element's anchors and pivot to `anchor`, `position` away from it, of the given size.
void PlaceAt(engine::RectTransform& rect, engine::Vector2 anchor, engine::Vector2 position,
             engine::Vector2 size);
// A child element covering its parent, `inset` inside each edge.
engine::RectTransform& Stretched(engine::Object& parent, std::string name, float inset = 0);

engine::UIImage& AddImage(engine::RectTransform& rect, std::shared_ptr<engine::Sprite> sprite,
                          engine::Color color = engine::Color::White(), bool preserveAspect = false);
// An image child that covers its parent and takes no touches.
engine::UIImage& Decoration(engine::Object& parent, std::string name, std::shared_ptr<engine::Sprite> sprite,
                            engine::Color color, float inset = 0);
engine::Text& AddText(engine::RectTransform& rect, std::string text, std::string fontFile, float fontSize,
                      engine::Color color, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

} // namespace tintwell::UiElements
