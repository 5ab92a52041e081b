#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"

namespace tintwell {

// The loading overlay: a panel with a spinner (an image whose radial fill is animated), a progress bar,
// and a block panel behind it that covers the screen and swallows input. Hidden when it wakes.
class LoaderController : public engine::ComponentOf<LoaderController> {
public:
    engine::Handle<engine::RectTransform> mainPanel;
    engine::Handle<engine::UIImage> loaderImage;
    engine::Handle<engine::Slider> progressBar;
    engine::Handle<engine::UIImage> blockPanel;
    float speed = 1; // seconds of one spinner fill from empty to full

    // Once, before the first Show: resets the spinner and the bar.
    void Initialize();
    void Show(bool showProgressBar, bool showLoader, bool transparantBackground, bool useWhiteBackground);
    void Hide();
    // Advances the bar by one of maxSteps steps, then waits for the end of the frame so that the bar is
    // drawn before the caller goes on.
    engine::Task<> AddProgressAsync(float maxSteps);
    // Shows or hides the block panel in opaque white or black, then fades its opacity to `fade` at the
    // tween engine's next update.
    void SetModularMode(bool isModular, bool asWhite, float fade);

    float CurrentProgressAmount() const { return currentProgressAmount; }
    engine::Color OriginalBlockPanelColor() const { return originalBlockPanelColor; }

protected:
    void Awake() override;

private:
    void StopSpinner();

    float currentProgressAmount = 0;
    engine::Color originalBlockPanelColor;
};

} // namespace tintwell
