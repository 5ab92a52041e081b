#pragma once

#include "engine/services/RecordingUrlHandler.h"
#include "screens/ParentalGateController.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <string>
#include <vector>

namespace tintwell::test {

// The whole app with outside addresses in its settings, and a grown-up at the keypad.
class GrownUpsFixture : public AppSceneFixture {
public:
    static constexpr const char* RatingUrl = "https://store.test/tintwell";
    static constexpr const char* CrossPromoUrl = "https://store.test/other-app";
    static constexpr const char* PrivacyUrl = "https://maker.test/privacy";

    // The settings with every address, the terms accepted; then the app is built and has started.
    void BuildWithAddresses(std::string_view settings = DefaultSettings()) {
        WriteData("settings.json", settings);
        AcceptedBefore();
        Build();
        Seconds(1.2);
    }
    static std::string_view DefaultSettings() {
        return R"({"ratingUrl": "https://store.test/tintwell",
                   "crossPromoDefault": "{\"key\": \"a\", \"appUrl\": \"https://store.test/other-app\"}",
                   "links": {"Privacy": "https://maker.test/privacy"}})";
    }

    ParentalGateController& Gate() { return Get<ParentalGateController>(); }
    // Types the number the gate asks for and waits for it to close.
    void PassTheGate() {
        ASSERT_TRUE(Gate().IsShowing());
        for (char digit : Gate().RequestedNumber())
            Tap("GateKey" + std::string(1, digit));
        Seconds(1.1);
        ASSERT_FALSE(Gate().IsShowing());
    }
    void CloseTheGate() {
        ASSERT_TRUE(Gate().IsShowing());
        Tap("GateClose");
        Frames(2);
        ASSERT_FALSE(Gate().IsShowing());
    }
    std::vector<std::string> OpenedUrls() {
        return static_cast<engine::RecordingUrlHandler&>(engine::UrlHandler::Of(scene)).OpenedUrls();
    }
};

} // namespace tintwell::test
