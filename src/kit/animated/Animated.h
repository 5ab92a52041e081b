#pragma once

#include "data/AnimationAsset.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "painting/IAudioController.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class RectTransform;
}

namespace tintwell {

// Plays AnimationAssets on its own UI element as tweens, forward or backward, and raises one completion
// event when every tween of a play has completed. The element's starting placement is captured at the
// first play, so every later play returns to where the element was before it was ever animated. A play
// cut short by disabling leaves the element at that rest pose, not half-way.
class Animated : public engine::ComponentOf<Animated> {
public:
    std::vector<std::shared_ptr<const AnimationAsset>> animationAsset;
    bool animateBackward = false;
    engine::Event<> onAnimationCompleted;

    // Plays animationAsset[0]; the array must not be empty.
    void Animate();
    // Plays animationAsset[animationAssetIndex]; the index must lie inside the array.
    void Animate(int animationAssetIndex);

    static int CalculateAnimationsCount(const AnimationAsset& animationAsset);
    static void SwapValues(float& a, float& b);
    static void SwapValues(engine::Vector2& a, engine::Vector2& b);

    // The placement captured at the first play.
    bool WasInitialized() const { return wasInitialized; }
    float OriginalScaleValue() const { return originalScaleValue; }
    engine::Vector2 OriginalPos() const { return originalPos; }
    float OriginalRotation() const { return originalRotation; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void RestoreRestPose(engine::RectTransform& rect);
    void AnimateInternal(std::shared_ptr<const AnimationAsset> asset);
    void StartMove(const AnimationAsset& asset, engine::RectTransform& rect);
    void StartRotation(const AnimationAsset& asset, engine::RectTransform& rect);
    void StartScale(const AnimationAsset& asset, engine::RectTransform& rect);
    std::function<void()> CompletionCounter();
    void OnAnimationCompleted();
    engine::Task<> AnimateAtEndOfFrameAsync();
    IAudioController* AudioController() const;

    float originalScaleValue = 0;
    float originalXPos = 0;
    float originalYPos = 0;
    engine::Vector2 originalPos{};
    float originalRotation = 0;
    engine::Vector2 originalPivot{};
    // What the plays since the element was last put back at rest have animated.
    struct {
        bool position = false, rotation = false, pivot = false, scale = false;
    } playsMoved;
    engine::Handle<engine::RectTransform> target;
    bool wasInitialized = false;
    int animationsCount = 0;
    int finishedAnimations = 0;
    engine::Handle<IAudioController> audioController;
    std::shared_ptr<const AnimationAsset> lastAnimationAsset;
};

} // namespace tintwell
