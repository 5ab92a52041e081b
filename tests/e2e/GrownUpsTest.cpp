#include "AppRun.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace tintwell::e2e {
namespace {

using Json = nlohmann::json;

constexpr unsigned Seed = 20261224;
constexpr const char* PrivacyUrl = "https://maker.test/privacy";

// From the menu through the lock's gate into the corner, then a link through its own gate. A gate
// whose number is not known yet is dumped and ends the script: the next run, with the same seed,
// meets the same number and types it.
Script ToThePrivacyLink(const AppRun& app, const std::vector<std::string>& numbers) {
    Script script = app.NewScript();
    script.Wait(1.2).Tap("GrownUpsButton").Wait(0.3);
    const char* stops[] = {"gate-1", "gate-2"};
    for (std::size_t gate = 0; gate < 2; ++gate) {
        if (gate == numbers.size())
            return script.Dump(stops[gate]);
        for (char digit : numbers[gate])
            script.Tap("GateKey" + std::string(1, digit));
        script.Wait(1.2);
        if (gate == 0)
            script.Screenshot("corner").Dump("corner").Tap("GrownUpsLinkPrivacy").Wait(0.3);
    }
    return script.Dump("opened");
}

TEST(GrownUps, AGrownUpPassesTheGatesByReadingTheNumbersAndTheLinkIsOpened) {
    AppRun app("GrownUps");
    std::ofstream(app.DataDir() / "preferences.json") << R"({"WasAcceptedAgreement": 1})";
    std::ofstream(app.DataDir() / "settings.json")
        << R"({"links": {"Privacy": "https://maker.test/privacy"}})";

    std::vector<std::string> numbers;
    for (const char* stop : {"gate-1", "gate-2"}) {
        ASSERT_EQ(app.Run(ToThePrivacyLink(app, numbers), stop, Seed), 0) << app.Log(stop);
        const Json state = app.Dump(stop);
        EXPECT_TRUE(state["screens"]["gate"]) << stop;
        EXPECT_EQ(state["gate"]["entered"], "");
        EXPECT_TRUE(state["openedUrls"].empty()) << "nothing opens before the gate is passed";
        numbers.push_back(GateDigits(state["gate"]));
    }
    ASSERT_EQ(app.Run(ToThePrivacyLink(app, numbers), "through", Seed), 0) << app.Log("through");

    const Json corner = app.Dump("corner");
    EXPECT_TRUE(corner["screens"]["grownUps"]);
    EXPECT_FALSE(corner["screens"]["gate"]);
    EXPECT_TRUE(corner["gate"].is_null());
    const Json opened = app.Dump("opened");
    EXPECT_EQ(opened["openedUrls"], Json::array({PrivacyUrl}));
    EXPECT_TRUE(opened["screens"]["grownUps"]);
}

TEST(GrownUps, TheSameSeedShowsTheSameNumberAndAnotherSeedItsOwn) {
    AppRun app("GrownUpsSeed");
    std::ofstream(app.DataDir() / "preferences.json") << R"({"WasAcceptedAgreement": 1})";
    std::vector<std::string> seen;
    for (const auto& [label, seed] : {std::pair{"a", Seed}, std::pair{"b", Seed}, std::pair{"c", Seed + 1}}) {
        ASSERT_EQ(app.Run(ToThePrivacyLink(app, {}), label, seed), 0) << app.Log(label);
        seen.push_back(GateDigits(app.Dump("gate-1")["gate"]));
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_NE(seen[0], seen[2]);
}

// The page's links grow in as it opens; a few seconds later they stand at their full size, with the
// shipped pages, whose sheets take a while to decode.
TEST(GrownUps, ThePaintingScreensLinksHaveGrownToTheirSizeOnceThePageIsOpen) {
    AppRun app("GrownUpsCrossPromoSize");
    std::ofstream(app.DataDir() / "preferences.json") << R"({"WasAcceptedAgreement": 1})";
    std::ofstream(app.DataDir() / "settings.json")
        << R"({"crossPromoDefault": {"key": "k", "link": "l", "appUrl": "https://maker.test/app"}})";
    Script script = app.NewScript();
    script.Wait(1.2).Tap("Animals").Wait(1.0).Tap("Animals-Cat").Wait(3.0).Dump("opened");
    ASSERT_EQ(app.Run(script, "open"), 0) << app.Log("open");

    const Json controls = app.Dump("opened")["controls"];
    for (const auto& [name, side] : {std::pair{"CrossPromoButton", 88.0}, std::pair{"DoneButton", 112.0}}) {
        ASSERT_TRUE(controls.contains(name)) << name;
        EXPECT_NEAR(controls[name][2].get<double>(), side, 0.5) << name;
        EXPECT_NEAR(controls[name][3].get<double>(), side, 0.5) << name;
    }
}

} // namespace
} // namespace tintwell::e2e
