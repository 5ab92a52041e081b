/*
 * Decides whether to ask for a rating and routes the answer. Initialize raises the event,
 * AskToRateUsAsync turns the dialog's answer into Cancel or ShowNativeRate, and the store page is
 * reached either from a review that is not available or from RateUsAsync. The stored flag spans
 * sessions, while the session flag and userRate last as long as this object.
 */
#include "screens/RateUsController.h"

#include "engine/async/Awaiters.h"
#include "engine/services/UrlHandler.h"
#include "screens/DialogController.h"
#include "screens/ParentalGateController.h"
#include "services/PlayerPrefsController.h"

namespace tintwell {

void RateUsController::Initialize() {
    const PlayerPrefsController* prefs = playerPrefsController.Get();
    // Without a preferences controller the user counts as not yet rated, so the event is still
    // raised.
    if (!(prefs && prefs->WasRatedBefore()) && !wasAskedToRateUsThisSession)
        ShouldRateUsAfterPlayingABit.Invoke();
}

engine::Task<> RateUsController::AskToRateUsAsync(float delayInSec) {
    if (delayInSec > 0)
        co_await engine::WaitSeconds(delayInSec);
    DialogController* dialog = rateUsDialog.Get();
    if (!dialog)
        co_return;
    const int answer = co_await dialog->ShowDialogAsync();
    if (answer == NotNowPosition)
        Cancel();
    else if (answer == RatePosition)
        ShowNativeRate();
    // Set once the dialog has closed, whatever the answer; a missing dialog returns earlier and
    // leaves it unset.
    wasAskedToRateUsThisSession = true;
}

void RateUsController::ShowNativeRate() {
    reviewManager = createReviewClient ? createReviewClient() : nullptr;
    if (reviewManager)
        ReviewAsync();
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SetWasRatedBefore(true);
}

engine::Task<> RateUsController::ReviewAsync() {
    const engine::ReviewRequestResult request = co_await reviewManager->RequestReviewFlowAsync();
    if (request.error == engine::ReviewError::None && request.ticket) {
        // Kept in a member because the launch takes the ticket by dereference and is waited for;
        // it is cleared only afterwards.
        playReviewInfo = request.ticket;
        co_await reviewManager->LaunchReviewFlowAsync(*playReviewInfo);
        playReviewInfo.reset();
    } else if (request.error == engine::ReviewError::NotAvailable) {
        co_await OpenStorePageAsync();
    }
    // Every outcome that returns normally ends here, which turns IsReviewing() false again.
    reviewManager.reset();
}

engine::Task<> RateUsController::OpenStorePageAsync() {
    if (ratingURL.empty())
        co_return;
    ParentalGateController* gate = parentalGateController.Get();
    // A missing gate keeps the store page closed, just as a failed check does.
    if (!gate || !co_await gate->VerifyParentAsync())
        co_return;
    engine::UrlHandler::Of(GetScene()).OpenURL(ratingURL);
}

engine::Task<> RateUsController::RateUsAsync(int rate) {
    if (rate < 4) {
        if (DialogController* form = feedBackForm.Get())
            co_await form->ShowDialogAsync();
    } else {
        co_await OpenStorePageAsync();
    }
    userRate = rate;
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SetWasRatedBefore(true);
}

void RateUsController::Cancel() {
    // userRate starts at -1, so a cancel before any rating stores false and asking can go on;
    // after RateUsAsync(3) it stores true.
    if (PlayerPrefsController* prefs = playerPrefsController.Get())
        prefs->SetWasRatedBefore(userRate != -1);
}

bool RateUsController::IsAskingToRateUs() const {
    const DialogController* dialog = rateUsDialog.Get();
    return dialog && dialog->IsDisplayed();
}

} // namespace tintwell
