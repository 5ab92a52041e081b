#pragma once

#include "data/AnimationAsset.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "kit/transitions/ICategoryPanel.h"
#include "painting/IAudioController.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class AudioClip;
class Button;
class SnappingCarousel;
} // namespace engine

namespace tintwell {

class Animated;

// One category button of the main menu's carousel. Its object name is the category text the gallery
// looks up. A tap on the button in focus (the centred one) plays its animation and raises
// onCateogrySelected at once, then onCategoryAnimationCompleted when the animation has ended; a tap on
// a button off the centre brings it to the centre.
class MainCategoryController : public engine::ComponentOf<MainCategoryController>, public ICategoryPanel {
public:
    engine::Handle<engine::SnappingCarousel> parentScroll;
    std::shared_ptr<const AnimationAsset> animationOnSelected;
    std::shared_ptr<const engine::AudioClip> categoryMusicClip;
    engine::Event<std::string> onCateogrySelected;
    engine::Event<> onCategoryAnimationCompleted;

    bool IsOnFocus() const { return isOnFocus; }
    void SetIsOnFocus(bool value) override { isOnFocus = value; }
    // Passes the carousel's value to the audio controller, which stops the music when it gets quiet.
    void UpdateMusicVolume(float volume) override;

protected:
    void Start() override;

private:
    engine::Task<> StartAsync();
    void SaveOriginalValues();
    void RestoreOriginalValues();
    void InititlizeAudioSource();
    void InitializeAnimatedComponent();
    void ListenToClickThenAnimateAndRaiseEvents();
    void OnTapped();
    void BringToTheMiddle();
    void OnSelectionAnimationCompleted();
    IAudioController* AudioController() const;

    bool isOnFocus = false;
    engine::Handle<IAudioController> audioController;
    engine::Handle<Animated> animated;
    engine::Handle<engine::Button> cateogryButton;
    float originalRotation = 0;
    engine::Vector2 originalPos{};
    engine::Vector3 originalScale{};
    bool canBeclicked = true;
    std::optional<float> requestedMusicVolume;
};

} // namespace tintwell
