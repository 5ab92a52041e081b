#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class Object;
class RectTransform;
class Sprite;
class Toggle;
class UIImage;
} // namespace engine

namespace tintwell {

class ShapeSprites;

// Makes the app's controls: rounded faces with an icon that shrink under the finger and answer every
// press with the press sound, and cards with a soft shadow.
class WidgetFactory {
public:
    WidgetFactory(ShapeSprites& shapes, std::function<void()> pressSound);

    engine::Button& IconButton(engine::Object& parent, std::string name, std::shared_ptr<engine::Sprite> icon,
                               engine::Color face, float size, engine::Vector2 anchor,
                               engine::Vector2 position);
    // A rounded face of `size` with a label in `font`, for controls a word says better than a picture.
    engine::Button& TextButton(engine::Object& parent, std::string name, std::string label, std::string font,
                               engine::Color face, engine::Vector2 size, engine::Vector2 anchor,
                               engine::Vector2 position);
    // Shows `onIcon` while on and `offIcon` while off. Its sound is bound by the caller, after the
    // bindings that act on the change, so that the press sounds with the new setting (unmuting the
    // effects is answered by a click, muting them by silence).
    engine::Toggle& IconToggle(engine::Object& parent, std::string name,
                               std::shared_ptr<engine::Sprite> onIcon,
                               std::shared_ptr<engine::Sprite> offIcon, float size, engine::Vector2 anchor,
                               engine::Vector2 position);
    // A rounded panel of `color` over a soft shadow (its first two children), both redrawn when the
    // card is resized; the caller's children go after them, so they are drawn on top.
    engine::RectTransform& Card(engine::Object& parent, std::string name, engine::Vector2 anchor,
                                engine::Vector2 position, engine::Vector2 size, engine::Color color,
                                float radius);
    // A soft shadow of a rounded rectangle the size of `rect`, as its next child.
    engine::UIImage& AddShadow(engine::RectTransform& rect, float radius);
    // Adds the press sound to a control's event as a persistent binding.
    template <class... Args>
    void BindPressSound(engine::Event<Args...>& event) const {
        BindPressSound(event, [] { return true; });
    }
    // The same, for the presses for which `when` holds.
    template <class... Args, class Condition>
    void BindPressSound(engine::Event<Args...>& event, Condition when) const {
        if (pressSound)
            event.AddPersistentListener([sound = pressSound, when](Args...) {
                if (when())
                    sound();
            });
    }

private:
    // The face that shrinks while pressed, as a child so that animating the control's own scale stays free.
    engine::Object& Face(engine::RectTransform& control, engine::Color color, float size);

    ShapeSprites& shapes;
    std::function<void()> pressSound;
};

} // namespace tintwell
