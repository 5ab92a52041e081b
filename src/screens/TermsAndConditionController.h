#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace tintwell {

class PlayerPrefsController;

// Shows the terms panel on the first start and stores the acceptance, so that it never shows again on
// this device until the preferences are cleared. There is no refusing other than leaving the app.
class TermsAndConditionController : public engine::ComponentOf<TermsAndConditionController> {
public:
    engine::Handle<PlayerPrefsController> playerPrefsController;
    engine::Handle<engine::Object> termsAndconditionsPanel;
    engine::Handle<engine::Button> acceptButton;

    // Shows the panel and arms the accept button with exactly one run-time handler, however often it
    // is called: store the acceptance, then hide the panel.
    void ShowTermsAndConditionsPanel();
    void HideTermsAndConditionPanel();
    bool IsShown() const;
};

} // namespace tintwell
