/*
 * Checks that links leading out of the app open behind the parental gate, and that a link button
 * keeps to the address it was made for. A test builds the scene with known addresses, walks to a
 * page where the button can be tapped, then passes, fails, closes or removes the gate and compares
 * the list of opened addresses. Reports are observed through the controller's click event.
 */
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "screens/CrossPromoController.h"
#include "screens/HUDController.h"
#include "tests/src/screens/GrownUpsFixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace tintwell {
namespace {

class CrossPromoTest : public test::GrownUpsFixture {
protected:
    CrossPromoController& CrossPromo() { return Get<CrossPromoController>(); }
    // The live link buttons, shown or hidden.
    std::vector<engine::Button*> Links() {
        std::vector<engine::Button*> links;
        // Passing true takes in inactive children, and buttons already destroyed are left out, so
        // the result means live links whatever the visibility.
        for (engine::Button* button :
             CrossPromo().content.Get()->GetComponentsInChildren<engine::Button>(true))
            if (!button->GetObject().IsDestroyed())
                links.push_back(button);
        return links;
    }
    void OpenTheCat() {
        Tap("Animals");
        Seconds(0.5);
        OpenPage("Animals-Cat");
        Frames(2);
    }
    int clicks = 0;
};

TEST_F(CrossPromoTest, APressOpensTheAddressTheButtonWasMadeForOnceAGrownUpPasses) {
    BuildWithAddresses();
    CrossPromo().onCrossPromoClicked.AddListener([this] { ++clicks; });
    // Changing the default after the build must not matter: the tap is expected to open the
    // address the button got when it was made.
    CrossPromo().defaultCrossPromoJson = R"({"appUrl": "https://store.test/changed"})";
    OpenTheCat();
    Tap("CrossPromoButton");
    Frames(1);
    EXPECT_EQ(clicks, 0) << "nothing is reported before the gate";
    PassTheGate();
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{CrossPromoUrl});
    EXPECT_EQ(clicks, 1);
}

TEST_F(CrossPromoTest, AFailedOrClosedGateOpensAndReportsNothing) {
    BuildWithAddresses();
    CrossPromo().onCrossPromoClicked.AddListener([this] { ++clicks; });
    OpenTheCat();
    Tap("CrossPromoButton");
    Frames(1);
    CloseTheGate();
    Tap("CrossPromoButton");
    Frames(1);
    std::string wrong = Gate().RequestedNumber();
    // Makes an entry that is sure to be wrong but keeps its length: a leading 0 becomes 1 and any
    // other digit becomes 0, so 472 would be typed as 072.
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    for (char digit : wrong)
        Tap("GateKey" + std::string(1, digit));
    Seconds(1.1);
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_TRUE(OpenedUrls().empty());
    EXPECT_EQ(clicks, 0);
}

TEST_F(CrossPromoTest, WithoutAGateTheAddressOpensRightAfterTheReport) {
    BuildWithAddresses();
    CrossPromo().parentalGateController = nullptr;
    std::vector<std::string> openedAtReport;
    // Copies the opened list at the moment of the report. It is still empty then, while the list
    // read after the tap holds the address, which gives the order of the two.
    CrossPromo().onCrossPromoClicked.AddListener([&] { openedAtReport = OpenedUrls(); });
    OpenTheCat();
    Tap("CrossPromoButton");
    EXPECT_TRUE(openedAtReport.empty()) << "reported first";
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{CrossPromoUrl});
}

TEST_F(CrossPromoTest, ASkinLeavesExactlyOneButtonWhetherTheAreaIsShownOrHidden) {
    BuildWithAddresses();
    OpenTheCat();
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        CrossPromo().ChangeVisiblity(shown);
        const std::string url = shown ? "https://store.test/skin-a" : "https://store.test/skin-b";
        CrossPromo().UpdateSkin(url, nullptr);
        Frames(1);
        ASSERT_EQ(Links().size(), 1u) << "the old link goes even from a hidden area";
    }
    CrossPromo().Show();
    // With the gate removed the tap opens the address at once, which shows that the surviving
    // button carries the second skin's address.
    CrossPromo().parentalGateController = nullptr;
    Frames(1);
    Tap("CrossPromoButton");
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{"https://store.test/skin-b"});
}

TEST_F(CrossPromoTest, WithoutAnAddressThereIsNoButton) {
    BuildWithAddresses(R"({"crossPromoDefault": "{\"key\": \"a\", \"appUrl\": \"http://store.test/\"}"})");
    // Get throws when it finds no component, active or not, so this expects no controller at all,
    // not merely a hidden one.
    EXPECT_THROW(Get<CrossPromoController>(), std::logic_error);
    OpenTheCat();
    EXPECT_EQ(scene.Find("CrossPromoButton"), nullptr);
}

TEST_F(CrossPromoTest, AnOutsideLinkOpensOnlyBehindTheGateUnlessThereIsNone) {
    BuildWithAddresses();
    HUDController& hud = Get<HUDController>();
    hud.OpenURL(PrivacyUrl);
    Frames(1);
    CloseTheGate();
    EXPECT_TRUE(OpenedUrls().empty());
    hud.OpenURL(PrivacyUrl);
    Frames(1);
    PassTheGate();
    EXPECT_EQ(OpenedUrls(), std::vector<std::string>{PrivacyUrl});
    hud.parentalGateController = nullptr;
    hud.OpenURL(CrossPromoUrl);
    EXPECT_EQ(OpenedUrls(), (std::vector<std::string>{PrivacyUrl, CrossPromoUrl}));
}

} // namespace
} // namespace tintwell
