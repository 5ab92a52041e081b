/*
 * Drives the parental gate of a built app scene by tapping its keys, then checks the answer of
 * VerifyParentAsync(), the typed entry, the shake and the state dump. A test starts the request,
 * runs a frame so that the gate shows, and only then reads RequestedNumber(), because a new number
 * is drawn for the showing. Four digits settle the entry, but the task ends a second later, so the
 * tests run more than a second of frames before they read a result.
 */
#include "engine/core/Random.h"
#include "kit/animated/Animated.h"
#include "screens/ParentalGateController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tintwell {
namespace {

// The app's own gate, as the composition root builds it, pressed through its keys.
class ParentalGateTest : public test::AppSceneFixture {
public:
    // The animation file and the accepted agreement are put in place before Build(), so the app is
    // built with both. The listener comes last because the gate's text area exists only once the
    // scene is built.
    ParentalGateTest() {
        // A shake as the shipped one: played when asked, never on showing.
        assets.Write("animations/ParentalGateWrongAnswer.json",
                     R"({"animateOnEnable": false, "animatePosition": true, "direction": "Horizontal",
                         "setPositionFromValue": true, "positionFromValue": 36, "positionDuration": 0.5})");
        AcceptedBefore();
        Build();
        Seconds(1.2);
        Gate().textArea.Get()->onAnimationCompleted.AddListener([this] { ++shakes; });
    }
    ParentalGateController& Gate() { return Get<ParentalGateController>(); }
    // 'x' and '<' stand for close and delete; another character goes to the key named after it, so
    // '7' taps "GateKey7".
    void Key(char key) {
        Tap(key == 'x' ? "GateClose" : key == '<' ? "GateDelete" : "GateKey" + std::string(1, key));
    }
    void Keys(const std::string& keys) {
        for (char key : keys)
            Key(key);
    }
    // The requested number with its last digit changed.
    int shakes = 0;

    // "0427" becomes "0428" and "1239" becomes "1230". The length stays four and the first three
    // digits stay right, so the entry is wrong only at its last key. It reads the current number,
    // so call it while the gate shows.
    std::string WrongNumber() {
        std::string wrong = Gate().RequestedNumber();
        wrong.back() = wrong.back() == '9' ? '0' : static_cast<char>(wrong.back() + 1);
        return wrong;
    }
};

// One row of the table. The keys are a function and not a string because the number is not yet
// drawn when the table is built.
struct Showing {
    const char* name;
    // The keys pressed, given the requested number.
    std::function<std::string(ParentalGateTest&)> keys;
    bool result;
    bool shaken;
    // Frames from the last key until the gate has closed: 1 second after a fourth digit, at once for close.
    int closesWithin;
};

// GoogleTest prints a parameter through this operator, so a failing row shows its name.
std::ostream& operator<<(std::ostream& out, const Showing& showing) {
    return out << showing.name;
}

class ParentalGateShowingTest : public ParentalGateTest, public ::testing::WithParamInterface<Showing> {};

TEST_P(ParentalGateShowingTest, OpensOnlyForTheRequestedDigits) {
    const Showing& showing = GetParam();
    engine::Task<bool> verified = Gate().VerifyParentAsync();
    Frames(1);
    ASSERT_TRUE(Gate().IsShowing());
    Keys(showing.keys(*this));
    // Rows that type four digits wait here first. After 0.8 seconds the gate must still show, and
    // closesWithin then has to cover the remaining 0.2 seconds. This holds even when close is
    // pressed within the delay: the answer turns to false, but the entry stays.
    if (showing.closesWithin > 2) {
        Seconds(0.8);
        EXPECT_TRUE(Gate().IsShowing()) << "the entry stays on screen for a second";
    }
    Frames(showing.closesWithin);
    ASSERT_TRUE(verified.IsDone());
    EXPECT_EQ(verified.Result(), showing.result);
    EXPECT_FALSE(Gate().IsShowing());
    EXPECT_EQ(shakes, showing.shaken ? 1 : 0) << "the entry shakes after a wrong number only";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParentalGateShowingTest,
    ::testing::Values(
        Showing{"RightNumber", [](ParentalGateTest& t) { return t.Gate().RequestedNumber(); }, true, false,
                20},
        Showing{"WrongFourthDigit", [](ParentalGateTest& t) { return t.WrongNumber(); }, false, true, 20},
        Showing{"CloseBeforeAnyDigit", [](ParentalGateTest&) { return std::string("x"); }, false, false, 2},
        Showing{"CloseWithinTheDelayAfterTheRightNumber",
                [](ParentalGateTest& t) { return t.Gate().RequestedNumber() + "x"; }, false, false, 60},
        Showing{"RightNumberAfterDeletingAWrongThirdDigit",
                [](ParentalGateTest& t) {
                    // For "0427" the keys are "<048<27": delete on nothing, two right digits, the
                    // changed last digit as a stray third, its removal, then the rest. The stray
                    // digit has to go before a fourth is typed, since a full entry ignores delete.
                    const std::string n = t.Gate().RequestedNumber();
                    return "<" + n.substr(0, 2) + t.WrongNumber().substr(3) + "<" + n.substr(2);
                },
                true, false, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParentalGateTest, DeleteDropsTheLastDigitButNotOnceFourAreTyped) {
    engine::Task<bool> verified = Gate().VerifyParentAsync();
    Frames(1);
    const std::string number = Gate().RequestedNumber();
    Keys("<");
    EXPECT_EQ(Gate().UserEnteredNumber(), "") << "delete on an empty entry does nothing";
    Keys(number.substr(0, 3));
    Keys("<");
    EXPECT_EQ(Gate().UserEnteredNumber(), number.substr(0, 2));
    // The two missing digits fill the entry, and delete and "1" then arrive within the delay.
    Keys(number.substr(2, 2) + "<" + "1");
    EXPECT_EQ(Gate().UserEnteredNumber(), number) << "a full entry takes neither delete nor digits";
    EXPECT_EQ(Dump()["gate"]["entered"], number);
    Seconds(1.1);
    EXPECT_TRUE(verified.Result());
    EXPECT_TRUE(Dump()["gate"].is_null());
}

TEST_F(ParentalGateTest, EachShowingDrawsANewNumberThatTheDumpSpellsOut) {
    // The seed makes the first number repeatable: the test ends by seeding with 3 again and
    // expects GenerateNumber(4) to give the same digits. Another draw between this line and the
    // showing would break that.
    engine::Random::InitState(3);
    engine::Task<bool> first = Gate().VerifyParentAsync();
    Frames(1);
    const std::string firstNumber = Gate().RequestedNumber();
    ASSERT_EQ(firstNumber.size(), 4u);
    nlohmann::json words = nlohmann::json::array();
    for (char digit : firstNumber)
        words.push_back(ParentalGateController::ConvertNumberToWords(std::string(1, digit)));
    EXPECT_EQ(Dump()["gate"]["words"], words);
    EXPECT_TRUE(Dump()["screens"]["gate"]);
    Keys("x");
    Frames(2);
    EXPECT_FALSE(first.Result());

    engine::Task<bool> second = Gate().VerifyParentAsync();
    Frames(1);
    EXPECT_NE(Gate().RequestedNumber(), firstNumber) << "a failed attempt does not keep its number";
    EXPECT_EQ(Gate().UserEnteredNumber(), "");

    engine::Random::InitState(3);
    EXPECT_EQ(ParentalGateController::GenerateNumber(4), firstNumber) << "the same seed, the same number";
}

TEST_F(ParentalGateTest, ASecondRequestWhileShowingIsRefusedAndLeavesTheFirstAlone) {
    engine::Task<bool> first = Gate().VerifyParentAsync();
    Frames(1);
    const std::string number = Gate().RequestedNumber();
    Keys(number.substr(0, 2));
    // The refusal is finished on return, with no frame run in between. Two digits are typed before
    // it and two after, so the first request passes only if its entry was kept too.
    engine::Task<bool> second = Gate().VerifyParentAsync();
    ASSERT_TRUE(second.IsDone());
    EXPECT_FALSE(second.Result());
    EXPECT_EQ(Gate().RequestedNumber(), number);
    Keys(number.substr(2));
    Seconds(1.1);
    EXPECT_TRUE(first.Result());
}

TEST(ParentalGateWordsTest, SpellsEveryDigitLeadingZerosIncluded) {
    EXPECT_EQ(ParentalGateController::ConvertNumberToWords("0427"), "Zero, Four, Two, Seven");
    EXPECT_EQ(ParentalGateController::ConvertNumberToWords("0045"), "Zero, Zero, Four, Five");
    EXPECT_EQ(ParentalGateController::ConvertNumberToWords("9"), "Nine");
    EXPECT_EQ(ParentalGateController::ConvertNumberToWords(""), "");
    // Repeated draws check that a number stays four characters long, as it would not if leading
    // zeros were dropped.
    for (int i = 0; i < 50; ++i) {
        const std::string number = ParentalGateController::GenerateNumber(4);
        ASSERT_EQ(number.size(), 4u);
        ASSERT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    }
}

} // namespace
} // namespace tintwell
