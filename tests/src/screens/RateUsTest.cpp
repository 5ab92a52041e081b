/*
 * Follows the question for a rating from a finished page, the page's button and direct calls to
 * RateUsController through to what the user ends up with: the gallery, the feedback form, a
 * platform review or the store page behind the parental gate. The outcome is read from three
 * places: the screens in the dump, the stored WasRatedBefore value and the addresses opened. A
 * page has to be open before its Done or rate button can be tapped, so the tests begin with
 * OpenTheCat() or call the controller themselves.
 */
#include "engine/async/Awaiters.h"
#include "screens/DialogController.h"
#include "screens/GalleryController.h"
#include "screens/RateUsController.h"
#include "services/PlayerPrefsController.h"
#include "tests/src/screens/GrownUpsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace tintwell {
namespace {

class RateUsTest : public test::GrownUpsFixture {
protected:
    RateUsController& RateUs() { return Get<RateUsController>(); }
    bool GalleryShown() { return Get<GalleryController>().IsMainPanelVisible(); }
    // A key that was not stored gives null, which equals neither 0 nor 1, so a comparison with 0
    // also proves that the value was written.
    nlohmann::json WasRatedBefore() { return Dump()["prefs"].value("WasRatedBefore", nlohmann::json()); }
    // Goes through the category first. ReopenTheCat() skips that step because the gallery comes
    // back with the category still open.
    void OpenTheCat() {
        Tap("Animals");
        Seconds(0.5);
        OpenPage("Animals-Cat");
        Frames(2);
    }
    // From the gallery a finished page returns to.
    void ReopenTheCat() {
        OpenPage("Animals-Cat");
        Frames(2);
    }
    void FinishTheCat() {
        Tap("DoneButton");
        Seconds(0.3);
    }
};

TEST_F(RateUsTest, OnceSignalledTheFirstDoneAsksBeforeTheGalleryAndLaterOnesGoStraightThere) {
    BuildWithAddresses();
    OpenTheCat();
    FinishTheCat();
    EXPECT_TRUE(Dump()["screens"]["rateUs"]);
    EXPECT_FALSE(GalleryShown()) << "the gallery waits for the answer";
    Tap("RateUsNotNowButton");
    Frames(2);
    EXPECT_TRUE(GalleryShown());
    EXPECT_EQ(WasRatedBefore(), 0) << "no rating: the next run asks again";
    EXPECT_TRUE(RateUs().WasAskedToRateUsThisSession());

    ReopenTheCat();
    FinishTheCat();
    EXPECT_FALSE(Dump()["screens"]["rateUs"]);
    EXPECT_TRUE(GalleryShown());

    // The question was already asked this session, which silences Done but not the button.
    ReopenTheCat();
    Tap("RateUsButton");
    Frames(2);
    EXPECT_TRUE(Dump()["screens"]["rateUs"]) << "the button still asks";
    EXPECT_TRUE(OpenedUrls().empty());
}

TEST_F(RateUsTest, AfterARatingDoneNeverAsksButTheButtonDoes) {
    // The stored rating has to be there before Build(), so this test writes both files itself and
    // does not use BuildWithAddresses().
    WriteData("preferences.json", R"({"WasAcceptedAgreement": 1, "WasRatedBefore": 1})");
    WriteData("settings.json", DefaultSettings());
    Build();
    Seconds(1.2);
    OpenTheCat();
    FinishTheCat();
    EXPECT_TRUE(GalleryShown());
    EXPECT_FALSE(Dump()["screens"]["rateUs"]);
    ReopenTheCat();
    Tap("RateUsButton");
    Frames(2);
    EXPECT_TRUE(Dump()["screens"]["rateUs"]);
}

// The parameter tells whether the grown-up passes the gate (true) or closes it (false).
class RateUsGateTest : public RateUsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RateUsGateTest, RateOpensTheStorePageOnlyForAGrownUpAndCountsAsRatedEitherWay) {
    const bool passes = GetParam();
    BuildWithAddresses();
    OpenTheCat();
    Tap("RateUsButton");
    Frames(2);
    Tap("RateUsRateButton");
    Frames(2);
    // Read while the gate is still open, so closing the gate afterwards cannot take the rating
    // back.
    EXPECT_EQ(WasRatedBefore(), 1) << "recorded before the review flow ends";
    EXPECT_TRUE(Dump()["screens"]["gate"]) << "the desktop has no in-app review: the store page, gated";
    if (passes)
        PassTheGate();
    else
        CloseTheGate();
    EXPECT_EQ(OpenedUrls(), passes ? std::vector<std::string>{RatingUrl} : std::vector<std::string>{});
    EXPECT_FALSE(RateUs().IsReviewing());
}

INSTANTIATE_TEST_SUITE_P(PassedOrClosed, RateUsGateTest, ::testing::Bool());

// A platform with an in-app review: it hands out a ticket and counts the flows it shows.
class PlatformReview : public engine::InAppReview {
public:
    PlatformReview(engine::ReviewError requestError, std::vector<std::string>& launched)
        : requestError(requestError), launched(launched) {}
    // Waits a frame before it answers, so the caller has to cope with a reply that comes later. A
    // failed request carries no ticket.
    engine::Task<engine::ReviewRequestResult> RequestReviewFlowAsync() override {
        co_await engine::NextFrame();
        if (requestError != engine::ReviewError::None)
            co_return engine::ReviewRequestResult{requestError, std::nullopt};
        co_return engine::ReviewRequestResult{engine::ReviewError::None, engine::ReviewTicket{"ticket-1"}};
    }
    // The ticket is a reference, so its id is copied before the coroutine suspends; after that
    // nothing depends on the caller's ticket. Recording first also counts a flow that has started
    // but not ended.
    engine::Task<engine::ReviewError> LaunchReviewFlowAsync(const engine::ReviewTicket& ticket) override {
        launched.push_back(ticket.id);
        co_await engine::NextFrame();
        co_return engine::ReviewError::None;
    }

private:
    engine::ReviewError requestError;
    // Belongs to the test and outlives this client, so the launches can still be read after the
    // controller has let the client go.
    std::vector<std::string>& launched;
};

class RateUsReviewTest : public RateUsTest, public ::testing::WithParamInterface<engine::ReviewError> {};

TEST_P(RateUsReviewTest, APlatformReviewShowsItsOwnFlowAndNoStorePage) {
    const engine::ReviewError requestError = GetParam();
    BuildWithAddresses();
    std::vector<std::string> launched;
    // Set before ShowNativeRate(), which takes its client from here. The lambda refers to locals
    // of this test, so it must not be called after the test body ends.
    RateUs().createReviewClient = [&] { return std::make_unique<PlatformReview>(requestError, launched); };
    RateUs().ShowNativeRate();
    // The request and the launch each wait one frame; four frames cover both with some to spare.
    Frames(4);
    EXPECT_EQ(launched, requestError == engine::ReviewError::None ? std::vector<std::string>{"ticket-1"}
                                                                  : std::vector<std::string>{});
    EXPECT_FALSE(Dump()["screens"]["gate"]);
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_FALSE(RateUs().IsReviewing()) << "the flow ended and let its client go";
    EXPECT_EQ(WasRatedBefore(), 1) << "even when the request failed";
}

INSTANTIATE_TEST_SUITE_P(SucceedsOrFails, RateUsReviewTest,
                         ::testing::Values(engine::ReviewError::None, engine::ReviewError::Failed));

class RateUsRatingTest : public RateUsTest, public ::testing::WithParamInterface<int> {};

TEST_P(RateUsRatingTest, ALowRatingShowsTheFeedbackFormAndAHighOneTheStorePage) {
    const int rate = GetParam();
    // The line lies between 3 and 4: a rating of 3 opens the form, while 4 and 5 lead to the gate
    // and the store page. The rates in the table sit on both sides of it.
    const bool feedback = rate < 4;
    BuildWithAddresses();
    engine::Task<> rated = RateUs().RateUsAsync(rate);
    Frames(2);
    EXPECT_EQ(RateUs().feedBackForm.Get()->IsDisplayed(), feedback);
    if (feedback)
        Tap("FeedbackOkButton");
    else
        PassTheGate();
    Frames(2);
    ASSERT_TRUE(rated.IsDone());
    EXPECT_EQ(OpenedUrls(), feedback ? std::vector<std::string>{} : std::vector<std::string>{RatingUrl});
    EXPECT_EQ(RateUs().UserRate(), rate);
    // Cancelling the dialog unrated stores 0, as the "not now" test shows; here the 1 from the
    // rating must survive.
    RateUs().Cancel();
    EXPECT_EQ(WasRatedBefore(), 1) << "a cancel after a rating still ends the asking";
}

INSTANTIATE_TEST_SUITE_P(Rates, RateUsRatingTest, ::testing::Values(3, 4, 5));

TEST_F(RateUsTest, WithoutARatingAddressThereIsNoButtonAndNoQuestion) {
    // The settings keep a links object but leave it empty. The button is looked for both before
    // and after a page opens, because the page is where it would be tapped.
    BuildWithAddresses(R"({"links": {}})");
    EXPECT_EQ(scene.Find("RateUsButton"), nullptr);
    OpenTheCat();
    EXPECT_EQ(scene.Find("RateUsButton"), nullptr);
    FinishTheCat();
    EXPECT_TRUE(GalleryShown());
    EXPECT_FALSE(Dump()["screens"]["rateUs"]);
}

} // namespace
} // namespace tintwell
