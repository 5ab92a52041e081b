#pragma once

#include "data/AnimationAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/gfx/Texture.h"

#include <memory>
#include <string>

namespace tintwell {

// One main-menu category with its gallery data, in carousel order.
struct CategoryDescriptor {
    std::string key; // the category button's object name and the key of its drawings' names
    int displayOrder = 0;
    engine::Color frameColor;                         // the gallery's tile frame colour
    std::shared_ptr<engine::Texture> backButton;      // the gallery's back-button picture
    std::shared_ptr<engine::Texture> carouselPicture; // the category button's picture
    std::shared_ptr<const engine::AudioClip> music;   // loops while the category is in focus
    std::shared_ptr<const AnimationAsset> animationOnSelected;
};

} // namespace tintwell
