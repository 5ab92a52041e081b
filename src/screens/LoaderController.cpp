/*
 * Drives the loading overlay through handles, skipping any part that is not set. Awake stores the
 * block panel's authored colour, from which Show later paints. Show and Hide both stop the
 * spinner's tween before they change anything, and both switch the block panel through
 * SetModularMode. Between them the caller moves the bar with AddProgressAsync, whose running sum
 * Show sets back to 0.
 */
#include "screens/LoaderController.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenEngine.h"

namespace tintwell {

void LoaderController::Awake() {
    // The authored colour is taken before the first Hide paints over it.
    if (engine::UIImage* panel = blockPanel.Get())
        originalBlockPanelColor = panel->color;
    Hide();
}

void LoaderController::Initialize() {
    if (engine::UIImage* spinner = loaderImage.Get()) {
        spinner->type = engine::UIImage::Type::Filled;
        spinner->fillAmount = 0;
        spinner->GetObject().SetActive(true);
    }
    if (engine::Slider* bar = progressBar.Get())
        bar->SetValue(0);
}

void LoaderController::SetModularMode(bool isModular, bool asWhite, float fade) {
    engine::UIImage* panel = blockPanel.Get();
    if (!panel)
        return;
    panel->GetObject().SetActive(isModular);
    panel->color = asWhite ? engine::Color::White() : engine::Color::Black();
    // The tween runs later, when the panel may be gone, so its lambdas hold a handle and test it
    // instead of keeping the raw pointer.
    engine::Handle<engine::UIImage> target(panel);
    engine::TweenEngine::Get(GetScene())
        .To<float>([target] { return target ? target->color.a : 0.0f; },
                   [target](float alpha) {
                       if (target)
                           target->color.a = alpha;
                   },
                   fade, 0)
        .SetTarget(panel);
}

// Finds the tween by the target given to SetTarget in Show. Without this, a second Show would
// leave two endless tweens writing the same fillAmount.
void LoaderController::StopSpinner() {
    if (engine::UIImage* spinner = loaderImage.Get())
        engine::TweenEngine::Get(GetScene()).Kill(spinner, true);
}

void LoaderController::Show(bool showProgressBar, bool showLoader, bool transparantBackground,
                            bool useWhiteBackground) {
    StopSpinner();
    SetModularMode(true, useWhiteBackground, 0.5f);
    if (engine::RectTransform* panel = mainPanel.Get())
        panel->GetObject().SetActive(true);
    // The tween started by SetModularMode writes alpha alone, so the red, green and blue set here
    // stay while the opacity goes to 0.5.
    if (engine::UIImage* panel = blockPanel.Get())
        panel->color = {originalBlockPanelColor.r, originalBlockPanelColor.g, originalBlockPanelColor.b,
                        transparantBackground ? originalBlockPanelColor.a : 1.0f};
    if (engine::UIImage* spinner = loaderImage.Get()) {
        spinner->SetEnabled(showLoader);
        engine::Handle<engine::UIImage> target(spinner);
        // Loops without end until StopSpinner kills it. Linear easing keeps the sweep even, and
        // one turn takes `speed` seconds.
        engine::TweenEngine::Get(GetScene())
            .To<float>([target] { return target ? target->fillAmount : 0.0f; },
                       [target](float amount) {
                           if (target)
                               target->fillAmount = amount;
                       },
                       1.0f, speed)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetTarget(spinner);
    }
    if (engine::Slider* bar = progressBar.Get())
        bar->GetObject().SetActive(showProgressBar);
    currentProgressAmount = 0;
}

engine::Task<> LoaderController::AddProgressAsync(float maxSteps) {
    // With maxSteps 4 the bar goes 0.25, 0.5, 0.75, 1. maxSteps must not be 0 and should be the
    // same in every call of one loading run.
    currentProgressAmount += 1 / maxSteps;
    if (engine::Slider* bar = progressBar.Get())
        bar->SetValue(currentProgressAmount);
    co_await engine::EndOfFrame();
}

void LoaderController::Hide() {
    StopSpinner();
    if (engine::UIImage* spinner = loaderImage.Get()) {
        // Reset only after the tween is stopped, which would otherwise write over it; the next
        // Show then sweeps from empty.
        spinner->fillAmount = 0;
        spinner->SetEnabled(false);
    }
    if (engine::UIImage* panel = blockPanel.Get())
        panel->color = originalBlockPanelColor;
    if (engine::RectTransform* panel = mainPanel.Get())
        panel->GetObject().SetActive(false);
    if (engine::Slider* bar = progressBar.Get())
        bar->GetObject().SetActive(false);
    // Leaves the block panel inactive and black, which is why Show takes the colour from
    // originalBlockPanelColor and not from the panel.
    SetModularMode(false, false, 0.5f);
}

} // namespace tintwell
