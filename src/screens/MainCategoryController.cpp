#include "screens/MainCategoryController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SnappingCarousel.h"
#include "kit/animated/Animated.h"
#include "painting/IAudioController.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tintwell {

void MainCategoryController::UpdateMusicVolume(float volume) {
    requestedMusicVolume = volume;
    if (IAudioController* audio = AudioController())
        audio->UpdateMusicVolume(categoryMusicClip, volume, true);
}

void MainCategoryController::Start() {
    StartAsync();
}

engine::Task<> MainCategoryController::StartAsync() {
    // The carousel lays its panels out during this frame; their places are read after it.
    co_await engine::EndOfFrame();
    SaveOriginalValues();
    InititlizeAudioSource();
    InitializeAnimatedComponent();
    ListenToClickThenAnimateAndRaiseEvents();
}

void MainCategoryController::SaveOriginalValues() {
    auto& rect = engine::RectTransform::Of(GetObject());
    originalScale = GetTransform().LocalScale();
    originalPos = rect.AnchoredPosition();
    const float z = std::fmod(GetTransform().Rotation().EulerAngles().z, 360.0f);
    originalRotation = z < 0 ? z + 360.0f : z;
}

void MainCategoryController::RestoreOriginalValues() {
    auto& rect = engine::RectTransform::Of(GetObject());
    GetTransform().SetLocalScale(originalScale);
    rect.SetAnchoredPosition(originalPos);
    GetTransform().SetLocalEulerAngles({0, 0, originalRotation});
}

void MainCategoryController::InititlizeAudioSource() {
    IAudioController* found = GetScene().FindFirstActive<IAudioController>();
    if (!found)
        return;
    audioController = found;
    found->AddMusicSound(categoryMusicClip);
    // The carousel may have set this category's volume before its music was there: a centred category
    // keeps its value while the carousel rests, so without this its music would wait for a swipe.
    if (requestedMusicVolume)
        found->UpdateMusicVolume(categoryMusicClip, *requestedMusicVolume, true);
}

IAudioController* MainCategoryController::AudioController() const {
    return audioController.Get();
}

void MainCategoryController::InitializeAnimatedComponent() {
    Animated* added = GetObject().AddComponent<Animated>();
    added->animationAsset = {animationOnSelected};
    animated = added;
}

void MainCategoryController::ListenToClickThenAnimateAndRaiseEvents() {
    engine::Button* button = GetComponent<engine::Button>();
    cateogryButton = button;
    if (button)
        button->onClick.AddListener([this] { OnTapped(); });
}

void MainCategoryController::OnTapped() {
    if (!canBeclicked)
        return;
    if (!isOnFocus) {
        // A side category comes to the middle, with its music, and opens at the next tap there.
        BringToTheMiddle();
        return;
    }
    canBeclicked = false;
    onCateogrySelected.Invoke(GetObject().Name());
    engine::SnappingCarousel* carousel = parentScroll.Get();
    if (carousel)
        carousel->scaleEffectEnabled = false;
    Animated* animation = animated.Get();
    if (!animation || !animationOnSelected) {
        // Without an animation there is nothing to wait for: the gallery opens at once.
        OnSelectionAnimationCompleted();
        return;
    }
    animation->Animate();
    animation->onAnimationCompleted.RemoveAllListeners();
    animation->onAnimationCompleted.AddListener([this] { OnSelectionAnimationCompleted(); });
}

void MainCategoryController::BringToTheMiddle() {
    engine::SnappingCarousel* carousel = parentScroll.Get();
    if (!carousel || !carousel->Enabled())
        return;
    const std::vector<engine::RectTransform*> panels = carousel->Panels();
    const auto found = std::find(panels.begin(), panels.end(), &engine::RectTransform::Of(GetObject()));
    if (found != panels.end())
        carousel->GoToPanel(static_cast<int>(found - panels.begin()));
}

void MainCategoryController::OnSelectionAnimationCompleted() {
    RestoreOriginalValues();
    if (engine::SnappingCarousel* carousel = parentScroll.Get())
        carousel->scaleEffectEnabled = true;
    canBeclicked = true;
    onCategoryAnimationCompleted.Invoke();
}

} // namespace tintwell
