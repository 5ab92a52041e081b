#pragma once

#include "data/AnimationAsset.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Object;
class Sprite;
} // namespace engine

namespace tintwell {

class MainMenuController;
class ShapeSprites;
class WidgetFactory;

// What the main menu shows: one button per category, in carousel order, and the toggles' icons.
struct MainMenuLook {
    struct Category {
        std::string key;
        engine::Color color; // the ring around the picture
        std::shared_ptr<engine::Sprite> picture;
        std::shared_ptr<const engine::AudioClip> music;
        std::shared_ptr<const AnimationAsset> animationOnSelected;
    };
    std::vector<Category> categories;
    std::shared_ptr<engine::Sprite> musicOn, musicOff, soundOn, soundOff;
    std::string titleFont;
};

// Builds the main menu under `canvas`: a sky, the title, the carousel of category buttons (each named
// by its category key) with their music and focus effects, and the toggles "MuteMusicToggle" and
// "MuteEffectsToggle" (on = muted). The caller binds the toggles and sets the controller's references.
MainMenuController& BuildMainMenu(engine::Object& canvas, const MainMenuLook& look, WidgetFactory& widgets,
                                  ShapeSprites& shapes);

} // namespace tintwell
