/*
 * Puts one link button under the content object and opens its address once the parental gate has
 * let the press through. Initialize takes the address from the default request, and a later
 * UpdateSkin brings a new address and picture; both go through CreateCrossPromoButton, which
 * clears the old buttons before it clones the template. The address travels inside the button's
 * own listener, so no field has to follow the current link.
 */
#include "screens/CrossPromoController.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/services/UrlHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "kit/animated/Animated.h"
#include "screens/ParentalGateController.h"
#include "services/CrossPromoRequest.h"
#include "services/Utilities.h"

namespace tintwell {

void CrossPromoController::Initialize() {
    const std::optional<CrossPromoRequest> request = CrossPromoRequest::Parse(defaultCrossPromoJson);
    if (!request || request->appUrl.empty()) {
        Utilities::PrintWarning("The cross-promotion request has no address; no button is made");
        return;
    }
    CreateCrossPromoButton(request->appUrl);
}

engine::Button* CrossPromoController::CreateCrossPromoButton(const std::string& appUrl) {
    // The old links go before the checks, so a call without a template leaves the area with no
    // button at all.
    RemoveAllLinks();
    engine::Object* parent = content.Get();
    const engine::Object* original = linkTemplate.Get();
    if (!parent || !original)
        return nullptr;
    engine::Object* clone = GetScene().Instantiate(*original, parent);
    clone->SetName("CrossPromoButton");
    auto* button = clone->GetComponent<engine::Button>();
    // The handle lets a press that comes after the controller is gone do nothing, and the address
    // is captured by value because the caller's string need not outlive the button.
    if (button)
        button->onClick.AddListener([self = engine::Handle<CrossPromoController>(this), appUrl] {
            if (CrossPromoController* alive = self.Get())
                alive->OnLinkPressedAsync(appUrl);
        });
    return button;
}

// Takes its own copy of the address: the task can still be waiting at the gate when a new skin
// removes the listener that held it. With no gate set, the press goes straight through.
engine::Task<> CrossPromoController::OnLinkPressedAsync(std::string appUrl) {
    if (ParentalGateController* gate = parentalGateController.Get())
        if (!co_await gate->VerifyParentAsync())
            co_return;
    onCrossPromoClicked.Invoke();
    engine::UrlHandler::Of(GetScene()).OpenURL(appUrl);
}

void CrossPromoController::UpdateSkin(const std::string& newAppURL,
                                      std::shared_ptr<engine::Sprite> newSprite) {
    engine::Button* button = CreateCrossPromoButton(newAppURL);
    if (!button)
        return;
    for (engine::UIImage* image : button->GetObject().GetComponentsInChildren<engine::UIImage>(true))
        if (image->GetObject().Name() == PictureName)
            image->sprite = newSprite;
}

void CrossPromoController::RemoveAllLinks() {
    engine::Object* parent = content.Get();
    if (!parent)
        return;
    // Hidden buttons go too: a skin applied while the area is hidden must not leave the old link
    // behind the new one.
    for (engine::Button* button : parent->GetComponentsInChildren<engine::Button>(true)) {
        // The object lives on until the end of the frame, so dropping its listeners now keeps a
        // press in the same frame from opening the old address.
        button->onClick.RemoveAllListeners();
        GetScene().Destroy(&button->GetObject());
    }
}

void CrossPromoController::ChangeVisiblity(bool shouldBeDisplayed) {
    if (Animated* area = crossPromotionArea.Get())
        area->GetObject().SetActive(shouldBeDisplayed);
}

bool CrossPromoController::IsVisible() const {
    const Animated* area = crossPromotionArea.Get();
    return area && area->GetObject().ActiveInHierarchy();
}

} // namespace tintwell
