/*
 * Plays an AnimationAsset on the object's RectTransform as up to three tweens, for position,
 * rotation and scale. Animate picks the asset; AnimateInternal records the rest pose on the first
 * play, resets the completion counters and starts the tweens. Each tween reports its end through
 * CompletionCounter, and the last one raises onAnimationCompleted. Enabling the component can
 * start the first asset by itself, at once or at the end of the frame. Disabling it kills the
 * running tweens and puts back the parts of the rest pose that plays have moved.
 */
#include "kit/animated/Animated.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace tintwell {

namespace {

float Draw(bool useRandom, float min, float max, float fixed) {
    return useRandom ? engine::Random::Range(min, max) : fixed;
}

// An unused delay is 0, whatever the random flag and its range say.
float Delay(bool use, bool useRandom, float min, float max, float fixed) {
    return use ? Draw(useRandom, min, max, fixed) : 0.0f;
}

} // namespace

void Animated::Animate() {
    Animate(0);
}

void Animated::Animate(int animationAssetIndex) {
    // Negative values are tested before the cast, which would turn -1 into a huge index.
    if (animationAssetIndex < 0 || static_cast<std::size_t>(animationAssetIndex) >= animationAsset.size())
        throw std::out_of_range("Animated on \"" + GetObject().Name() + "\" has no animation " +
                                std::to_string(animationAssetIndex));
    auto asset = animationAsset[static_cast<std::size_t>(animationAssetIndex)];
    if (!asset)
        throw std::invalid_argument("Animated on \"" + GetObject().Name() +
                                    "\" has an empty animation slot " + std::to_string(animationAssetIndex));
    AnimateInternal(std::move(asset));
}

// Each flag adds 0 or 1, so position with scale gives 2. The sum must match the tweens
// AnimateInternal starts, or the completion event comes early or not at all.
int Animated::CalculateAnimationsCount(const AnimationAsset& asset) {
    return int{asset.animatePosition} + int{asset.animateRotation} + int{asset.animateScale};
}

void Animated::SwapValues(float& a, float& b) {
    std::swap(a, b);
}

void Animated::SwapValues(engine::Vector2& a, engine::Vector2& b) {
    std::swap(a, b);
}

// Records the rest pose that later plays use as fallback values and that RestoreRestPose returns
// to. It runs before the first tween moves anything.
void Animated::Initialize() {
    auto& rect = engine::RectTransform::Of(GetObject());
    target = &rect;
    audioController = GetScene().FindFirstActive<IAudioController>();
    const engine::Transform& transform = rect.GetTransform();
    // The x scale stands for all axes, as StartScale and RestoreRestPose write one value to all
    // three.
    originalScaleValue = transform.LocalScale().x;
    originalPos = rect.AnchoredPosition();
    originalXPos = originalPos.x;
    originalYPos = originalPos.y;
    // Brings the angle into 0 to 360: fmod keeps the sign, so -90 stays -90 and becomes 270, while
    // 450 becomes 90.
    float z = std::fmod(transform.Rotation().EulerAngles().z, 360.0f);
    originalRotation = z < 0 ? z + 360.0f : z;
    originalPivot = rect.Pivot();
    wasInitialized = true;
}

void Animated::RestoreRestPose(engine::RectTransform& rect) {
    // Only what the plays cut short change: a layout may have placed the element anew since its rest
    // pose was taken (the window turned), and that place must stay.
    const bool swung = playsMoved.rotation && playsMoved.pivot;
    // The pivot first: the anchored position is measured from it.
    if (swung)
        rect.SetPivot(originalPivot);
    // A swing about a pivot also zeroes the anchored position, so the position is put back even
    // when no play animated it.
    if (playsMoved.position || swung)
        rect.SetAnchoredPosition(originalPos);
    if (playsMoved.rotation)
        rect.GetTransform().SetLocalEulerAngles({0, 0, originalRotation});
    if (playsMoved.scale)
        rect.GetTransform().SetLocalScale({originalScaleValue, originalScaleValue, originalScaleValue});
    // Cleared so that the next restore touches just what plays from here on move.
    playsMoved = {};
}

IAudioController* Animated::AudioController() const {
    return audioController.Get();
}

void Animated::AnimateInternal(std::shared_ptr<const AnimationAsset> asset) {
    if (IsDestroyed())
        return;
    // Kept as a member so the asset stays alive while the tweens run and can be read again when
    // they complete.
    lastAnimationAsset = std::move(asset);
    // Must come before the tweens start. Later plays reuse this first pose, so one begun half-way
    // through another still falls back on the true rest values.
    if (!wasInitialized)
        Initialize();
    const AnimationAsset& a = *lastAnimationAsset;
    finishedAnimations = 0;
    animationsCount = CalculateAnimationsCount(a);
    // Added to the earlier flags, not assigned, as a previous play may still be running: a move
    // followed by a scale leaves both marked, and a stop restores both.
    playsMoved.position |= a.animatePosition;
    playsMoved.rotation |= a.animateRotation;
    playsMoved.pivot |= a.animateRotation && a.usePivot;
    playsMoved.scale |= a.animateScale;
    if (auto* rect = target.Get()) {
        if (a.animatePosition)
            StartMove(a, *rect);
        if (a.animateRotation)
            StartRotation(a, *rect);
        if (a.animateScale)
            StartScale(a, *rect);
    }
    // Without an audio controller in the scene the animation plays silently.
    if (a.playSound)
        if (auto* audio = AudioController())
            audio->PlayEffectSound(a.soundToPlay);
}

namespace {

// The settings every tween of a play shares: easing, delay, loops, the target it is killed by, and the
// completion count.
template <class T>
void Configure(engine::Tweener<T> tween, engine::Ease ease, float delay, const AnimationAsset& asset,
               const engine::RectTransform& rect, std::function<void()> onCompleted) {
    // The target must be the same RectTransform that OnDisable passes to Kill, or a disabled
    // element's tweens would not be found.
    tween.SetEase(ease)
        .SetDelay(delay)
        .SetLoops(asset.loop ? -1 : 1, asset.loopType)
        .SetTarget(&rect)
        .OnComplete(std::move(onCompleted));
}

} // namespace

// Builds one tween, either of the whole position or of a single axis. A start or end the asset
// does not set falls back on the rest position. With rest x at 100, a start of -300 and no end
// value, a horizontal move runs from -300 to 100; played backward it runs from 100 to -300.
void Animated::StartMove(const AnimationAsset& a, engine::RectTransform& rect) {
    const float delay = Delay(a.usePositionDelay, a.useRandomPositionDelay, a.minPositionDelay,
                              a.maxPositionDelay, a.positionDelay);
    const float duration = Draw(a.useRandomPositionDuration, a.minRandomPositionDuration,
                                a.maxRandomPositionDuration, a.positionDuration);
    // Needs both the asset's consent and the component's animateBackward.
    const bool swap = a.contributeInBackwardPosition && animateBackward;
    auto& tweens = engine::TweenEngine::Get(GetScene());
    auto* r = &rect;
    // Moves on both axes take their start and end as fixed vectors; random start and end values
    // apply to the single-axis branch below.
    if (a.direction == AnimationAsset::MoveDirection::Both) {
        engine::Vector2 start = a.setPositionFromValue ? a.fromPosition : originalPos;
        engine::Vector2 end = a.setPositionEndValue ? a.endPosition : originalPos;
        if (swap)
            SwapValues(start, end);
        auto tween =
            tweens.To<engine::Vector2>([r] { return r->AnchoredPosition(); },
                                       [r](engine::Vector2 p) { r->SetAnchoredPosition(p); }, end, duration);
        tween.From(start).SetRelative(a.endValuesAreRelative);
        Configure(tween, a.positionEase, delay, a, rect, CompletionCounter());
        return;
    }
    const bool horizontal = a.direction == AnimationAsset::MoveDirection::Horizontal;
    const float original = horizontal ? originalXPos : originalYPos;
    float start = original;
    if (a.setPositionFromValue)
        start = Draw(a.useRandomPositionFromValue, a.minRandomPositionFromValue, a.maxRandomPositionFromValue,
                     a.positionFromValue);
    float end = original;
    if (a.setPositionEndValue)
        end = Draw(a.useRandomPositionEndValue, a.minRandomPositionEndValue, a.maxRandomPositionEndValue,
                   a.positionEndValue);
    if (swap)
        SwapValues(start, end);
    auto tween = tweens.To<float>(
        [r, horizontal] { return horizontal ? r->AnchoredPosition().x : r->AnchoredPosition().y; },
        [r, horizontal](float v) {
            // Reads the current position at every step and changes one axis, so the other keeps
            // whatever value it has by then.
            engine::Vector2 p = r->AnchoredPosition();
            (horizontal ? p.x : p.y) = v;
            r->SetAnchoredPosition(p);
        },
        end, duration);
    tween.From(start).SetRelative(a.endValuesAreRelative);
    Configure(tween, a.positionEase, delay, a, rect, CompletionCounter());
}

// Turns the element about z between two angles, with the rest angle standing in for a start or end
// the asset leaves out. The x and y angles are given as 0.
void Animated::StartRotation(const AnimationAsset& a, engine::RectTransform& rect) {
    const float delay = Delay(a.useRotationDelay, a.useRandomRotationDelay, a.minRotationDelay,
                              a.maxRotationDelay, a.rotationDelay);
    const float duration = Draw(a.useRandomRotationDuration, a.minRandomRotationDuration,
                                a.maxRandomRotationDuration, a.rotationDuration);
    float start = originalRotation;
    if (a.setRotationFromValue)
        start = Draw(a.useRandomRotationFromValue, a.minRandomRotationFromValue, a.maxRandomRotationFromValue,
                     a.rotationFromValue);
    float end = originalRotation;
    if (a.setRotationEndValue)
        end = Draw(a.useRandomRotationEndValue, a.minRandomRotationEndValue, a.maxRandomRotationEndValue,
                   a.rotationEndValue);
    if (a.usePivot) {
        // Takes effect at once, even when the tween itself has a delay. RestoreRestPose undoes
        // both if the play is cut short.
        rect.SetAnchoredPosition({0, 0});
        rect.SetPivot(a.pivot);
    }
    if (a.contributeInBackwardRotation && animateBackward)
        SwapValues(start, end);
    engine::Transform* t = &rect.GetTransform();
    auto tween =
        engine::TweenEngine::Get(GetScene())
            .ToRotation([t] { return t->LocalEulerAngles(); },
                        [t](engine::Vector3 e) { t->SetLocalEulerAngles(e); }, {0, 0, end}, duration);
    tween.From({0, 0, start});
    Configure(tween, a.rotationEase, delay, a, rect, CompletionCounter());
}

// Unlike the other two, the start comes straight from the asset, with no fallback on the rest
// scale. From 0 with no end value and a rest scale of 1, the element grows from 0 to 1, or shrinks
// from 1 to 0 when played backward.
void Animated::StartScale(const AnimationAsset& a, engine::RectTransform& rect) {
    const float delay =
        Delay(a.useScaleDelay, a.useRandomScaleDelay, a.minScaleDelay, a.maxScaleDelay, a.scaleDelay);
    const float duration =
        Draw(a.useRandomScaleDuration, a.minRandomScaleDuration, a.maxRandomScaleDuration, a.scaleDuration);
    float start = a.scaleFromValue;
    float end = a.setScaleEndValue ? a.scaleEndValue : originalScaleValue;
    if (a.contributeInBackwardScale && animateBackward)
        SwapValues(start, end);
    engine::Transform* t = &rect.GetTransform();
    // Reads x and writes all three axes, so the scale is uniform while the tween runs.
    auto tween = engine::TweenEngine::Get(GetScene())
                     .To<float>([t] { return t->LocalScale().x; },
                                [t](float s) {
                                    t->SetLocalScale({s, s, s});
                                },
                                end, duration);
    tween.From(start);
    Configure(tween, a.scaleEase, delay, a, rect, CompletionCounter());
}

std::function<void()> Animated::CompletionCounter() {
    // The element may lose this component while its tweens run on.
    engine::Handle<Animated> self = this;
    // The handle is copied into the callback and resolved when the tween ends; if the component is
    // gone, nothing is counted.
    return [self] {
        if (auto* animated = self.Get())
            animated->OnAnimationCompleted();
    };
}

// Runs once for each finished tween. With two started, the first brings the count to 1 and
// returns; the second reaches 2 and goes on to the event.
void Animated::OnAnimationCompleted() {
    ++finishedAnimations;
    if (finishedAnimations != animationsCount)
        return;
    // Listeners run before the target may be switched off below, so they still find it as the
    // animation left it.
    onAnimationCompleted.Invoke();
    if (lastAnimationAsset && lastAnimationAsset->disableTargetOnCompleted)
        if (auto* rect = target.Get())
            rect->GetObject().SetActive(false);
}

// The first slot alone decides about automatic play; other slots need a call to Animate with their
// index. An empty list or slot is passed over quietly here, whereas Animate would throw.
void Animated::OnEnable() {
    if (animationAsset.empty() || !animationAsset.front() || !animationAsset.front()->animateOnEnable)
        return;
    // The task is not awaited, so OnEnable returns and the play begins later in the frame.
    if (animationAsset.front()->waitForTheEndOfTheFrame)
        AnimateAtEndOfFrameAsync();
    else
        Animate();
}

engine::Task<> Animated::AnimateAtEndOfFrameAsync() {
    co_await engine::EndOfFrame();
    // Disabled while waiting: the automatic play is off, as it would be had the wait never begun.
    if (IsActiveAndEnabled())
        Animate();
}

// The rest pose returns if Kill stopped at least one tween. After a play that ran to its end there
// is nothing to kill, and the element keeps its final pose.
void Animated::OnDisable() {
    // Left half-way, the element would show tilted or off its place the next time it is shown.
    if (auto* rect = target.Get(); rect && engine::TweenEngine::Get(GetScene()).Kill(rect, false) > 0)
        RestoreRestPose(*rect);
}

} // namespace tintwell
