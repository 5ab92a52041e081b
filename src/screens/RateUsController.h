#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/services/InAppReview.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tintwell {

class DialogController;
class ParentalGateController;
class PlayerPrefsController;

// Asks for a rating: a dialog whose "rate" answer starts the platform's in-app review, or, where the
// platform has none, opens the store page behind the parental gate. "WasRatedBefore" ends the
// automatic asking once the user has rated.
class RateUsController : public engine::ComponentOf<RateUsController> {
public:
    static constexpr int NotNowPosition = 0;
    static constexpr int RatePosition = 1;

    engine::Handle<PlayerPrefsController> playerPrefsController;
    // The store page; set from the settings.
    std::string ratingURL;
    engine::Handle<DialogController> rateUsDialog;
    engine::Handle<DialogController> feedBackForm;
    // In front of the store page: nothing leaves the app without a grown-up.
    engine::Handle<ParentalGateController> parentalGateController;
    // Raised when the user should be asked after playing a while.
    engine::Event<> ShouldRateUsAfterPlayingABit;
    // Makes the review client when a review flow starts: the platform's by default.
    std::function<std::unique_ptr<engine::InAppReview>()> createReviewClient = engine::InAppReview::Create;

    RateUsController() = default;
    // A copy takes the authored fields only: no review flow is under way in it.
    RateUsController(const RateUsController& other)
        : ComponentOf(other), playerPrefsController(other.playerPrefsController), ratingURL(other.ratingURL),
          rateUsDialog(other.rateUsDialog), feedBackForm(other.feedBackForm),
          parentalGateController(other.parentalGateController),
          ShouldRateUsAfterPlayingABit(other.ShouldRateUsAfterPlayingABit),
          createReviewClient(other.createReviewClient) {}

    void Initialize();
    engine::Task<> AskToRateUsAsync(float delayInSec);
    // Starts the review flow and records the user as having rated, before the flow has ended.
    void ShowNativeRate();
    // A rating from the rate-us UI: below 4 shows the feedback form, otherwise the store page.
    engine::Task<> RateUsAsync(int rate);
    void Cancel();

    bool IsAskingToRateUs() const;
    bool WasAskedToRateUsThisSession() const { return wasAskedToRateUsThisSession; }
    void SetWasAskedToRateUsThisSession(bool value) { wasAskedToRateUsThisSession = value; }
    int UserRate() const { return userRate; }
    bool IsReviewing() const { return reviewManager != nullptr; }

private:
    engine::Task<> ReviewAsync();
    engine::Task<> OpenStorePageAsync();

    bool wasAskedToRateUsThisSession = false;
    int userRate = -1;
    std::unique_ptr<engine::InAppReview> reviewManager;
    std::optional<engine::ReviewTicket> playReviewInfo;
};

} // namespace tintwell
