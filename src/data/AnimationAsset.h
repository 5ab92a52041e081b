#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace tintwell {

// The authored description of one animation of a UI element: an optional move, rotation about z and
// uniform scale, each with fixed, random or captured start and end values, plus looping and a sound.
// With every default the asset is a pop: the element grows from 0.1 of its size to its own in a second.
struct AnimationAsset {
    enum class MoveDirection { Vertical = 0, Horizontal = 1, Both = 2 };

    bool animateOnEnable = true;
    bool waitForTheEndOfTheFrame = false;
    bool disableTargetOnCompleted = false;

    bool animatePosition = false;
    bool contributeInBackwardPosition = true;
    MoveDirection direction = MoveDirection::Vertical;
    bool isFreeDirection = true; // editing aid, kept equal to (direction == Both) by the loader
    bool setPositionFromValue = false;
    bool useRandomPositionFromValue = false;
    float minRandomPositionFromValue = 0;
    float maxRandomPositionFromValue = 0;
    float positionFromValue = 0;
    engine::Vector2 fromPosition{};
    bool setPositionEndValue = false;
    bool useRandomPositionEndValue = false;
    float minRandomPositionEndValue = 0;
    float maxRandomPositionEndValue = 0;
    float positionEndValue = 0;
    engine::Vector2 endPosition{};
    bool endValuesAreRelative = false;
    bool useRandomPositionDuration = false;
    float positionDuration = 1;
    float minRandomPositionDuration = 1;
    float maxRandomPositionDuration = 2;
    bool usePositionDelay = false;
    bool useRandomPositionDelay = false;
    float positionDelay = 0;
    float minPositionDelay = 0;
    float maxPositionDelay = 1;
    engine::Ease positionEase = engine::Ease::Linear;

    bool animateRotation = false;
    bool contributeInBackwardRotation = true;
    bool usePivot = false;
    engine::Vector2 pivot{};
    bool setRotationFromValue = false;
    bool useRandomRotationFromValue = false;
    float minRandomRotationFromValue = 0;
    float maxRandomRotationFromValue = 0;
    float rotationFromValue = 0;
    bool setRotationEndValue = false;
    bool useRandomRotationEndValue = false;
    float minRandomRotationEndValue = 0;
    float maxRandomRotationEndValue = 0;
    float rotationEndValue = 0;
    bool useRandomRotationDuration = false;
    float rotationDuration = 1;
    float minRandomRotationDuration = 1;
    float maxRandomRotationDuration = 2;
    bool useRotationDelay = false;
    bool useRandomRotationDelay = false;
    float rotationDelay = 0;
    float minRotationDelay = 0;
    float maxRotationDelay = 1;
    engine::Ease rotationEase = engine::Ease::Linear;

    bool animateScale = true;
    bool contributeInBackwardScale = true;
    float scaleFromValue = 0.1f;
    bool setScaleEndValue = false;
    float scaleEndValue = 1;
    bool useRandomScaleDuration = false;
    float scaleDuration = 1;
    float minRandomScaleDuration = 1;
    float maxRandomScaleDuration = 2;
    bool useScaleDelay = false;
    bool useRandomScaleDelay = false;
    float scaleDelay = 0;
    float minScaleDelay = 0;
    float maxScaleDelay = 1;
    engine::Ease scaleEase = engine::Ease::Linear;

    bool loop = false;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool playSound = false;
    std::shared_ptr<const engine::AudioClip> soundToPlay;
    float soundDelay = 0; // authored but not read: the sound always starts with the play
};

// Finds the sound a `soundToPlay` entry names (a path under the assets folder); none when it cannot.
using AudioClipResolver = std::function<std::shared_ptr<const engine::AudioClip>(std::string_view path)>;

// A file that cannot be read as an animation asset; the message names the file and the field.
class AnimationAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an animation asset from its JSON file: one object whose members are named as the fields above,
// each optional (left out, it keeps its default). Enumerations are written by name ("OutBack",
// "Yoyo", "Both"), vectors as [x, y], the sound as a path for `resolveClip`. An unreadable file, an
// unknown field, a value of the wrong type, an unknown name or a sound that cannot be found is an
// AnimationAssetError.
std::shared_ptr<const AnimationAsset> LoadAnimationAsset(const std::filesystem::path& file,
                                                         const AudioClipResolver& resolveClip);

} // namespace tintwell
