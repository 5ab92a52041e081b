/*
 * Shows and hides the terms panel and stores the acceptance when the button is pressed. The panel,
 * button and preferences are handles checked at each use, so a missing one skips only its own
 * step.
 */
#include "screens/TermsAndConditionController.h"

#include "services/PlayerPrefsController.h"

namespace tintwell {

void TermsAndConditionController::ShowTermsAndConditionsPanel() {
    if (engine::Object* panel = termsAndconditionsPanel.Get())
        panel->SetActive(true);
    engine::Button* button = acceptButton.Get();
    if (!button)
        return;
    button->onClick.RemoveAllListeners();
    // A handle instead of a plain pointer: a press after the controller has gone does nothing.
    engine::Handle<TermsAndConditionController> self(this);
    button->onClick.AddListener([self] {
        TermsAndConditionController* terms = self.Get();
        if (!terms)
            return;
        if (PlayerPrefsController* prefs = terms->playerPrefsController.Get())
            prefs->SaveHasAcceptedAgreement(true);
        terms->HideTermsAndConditionPanel();
    });
}

void TermsAndConditionController::HideTermsAndConditionPanel() {
    if (engine::Object* panel = termsAndconditionsPanel.Get())
        panel->SetActive(false);
}

bool TermsAndConditionController::IsShown() const {
    const engine::Object* panel = termsAndconditionsPanel.Get();
    // False as well when the panel itself is active but a parent is hidden.
    return panel && panel->ActiveInHierarchy();
}

} // namespace tintwell
