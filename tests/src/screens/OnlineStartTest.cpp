/*
 * Starts the whole app against loopback servers and checks what it fetches, reports and stores
 * when online, when the configuration server stays silent and when there is no connection. Start
 * writes a settings file that points at those servers, builds the app and runs frames until the
 * start-up stage is Done. The servers answer in real time on other threads, so waiting is done by
 * RunUntil and not by a fixed number of frames. Afterwards the tests compare the state dump, the
 * data folder, the requests a server received and the decrypted analytics events.
 */
#include "engine/io/DataFolder.h"
#include "engine/services/AuthenticationService.h"
#include "engine/services/OnlineServices.h"
#include "engine/services/RemoteConfigCache.h"
#include "screens/AppController.h"
#include "screens/MainMenuController.h"
#include "services/TavlinAES.h"
#include "tests/src/screens/GrownUpsFixture.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/EventEndpoint.h"
#include "tests/support/IdlePort.h"
#include "tests/support/LoopbackServer.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tintwell {
namespace {

using engine::test::ConfigServer;
using Json = nlohmann::json;

// Used both in the settings and in Events(), so what the app encrypts can be decrypted here.
constexpr const char* Key = "0123456789abcdef";
// The adjacent literals join into one JSON text. Its values return in the checks: the key
// summer_sale as crossPromoKey, and summer as otherEvent and as the start of the event names.
constexpr const char* Document =
    R"({"google_crosspromo":{"key":"summer_sale","link":"https://cdn.test/s.png",)"
    R"("appUrl":"https://store.test/summer"},"google_other_event":"summer",)"
    R"("should_display_crosspromo":true})";

// The whole app with a probe, a configuration document and an analytics endpoint on loopback servers.
class OnlineStartTest : public test::GrownUpsFixture {
protected:
    // The probe is started here and not in Start, so that a test can take it away before the app
    // is built.
    OnlineStartTest() {
        auto routes = engine::test::LoopbackServer::ProbeRoutes();
        probe = std::make_unique<engine::test::LoopbackServer>(std::move(routes));
    }

    // The settings with every online address; `remoteConfigUrl` where the document is.
    void Start(const std::string& remoteConfigUrl, double timeoutSeconds = 5) {
        // Only the online settings are replaced; the rest keep their defaults. The file has to be
        // written before Build, or the app would start without these addresses.
        Json settings = Json::parse(DefaultSettings());
        settings["probeUrl"] = probe ? probe->Url("/probe") : "http://127.0.0.1:9/probe";
        settings["remoteConfigUrl"] = remoteConfigUrl;
        settings["remoteConfigTimeoutSeconds"] = timeoutSeconds;
        settings["analyticsUrl"] = endpoint.Url();
        settings["analyticsKey"] = Key;
        settings["analyticsOrigin"] = "DESKTOP";
        settings["storeFlavour"] = "google";
        settings["allowLoopbackHttp"] = true;
        WriteData("settings.json", settings.dump());
        AcceptedBefore();
        Build();
        RunUntil([this] { return Get<AppController>().CurrentStage() == AppController::Stage::Done; });
    }

    // Runs frames until `done`, the answers coming from other threads.
    void RunUntil(const std::function<bool()>& done) {
        // The deadline is on the real clock because the servers do not follow the app's frame
        // time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            // A fatal assertion leaves only this function. After a timeout the caller carries on,
            // and its own checks may then fail as well.
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "not done after 10 s";
            Frames();
            // The short sleep gives the server threads a chance to run between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // A body that cannot be decrypted becomes "?", which shows up in the comparison instead of
    // ending the run. Sorting makes the result independent of arrival order, so summer_ckd comes
    // before summer_properties although it is sent later.
    std::vector<std::string> Events() {
        std::vector<std::string> payloads;
        for (const std::string& body : endpoint.Bodies())
            payloads.push_back(TavlinAES::AesDecrypt(body, Key, true).value_or("?"));
        std::sort(payloads.begin(), payloads.end());
        return payloads;
    }

    std::unique_ptr<engine::test::LoopbackServer> probe;
    engine::test::EventEndpoint endpoint;
};

TEST_F(OnlineStartTest, AnOnlineStartSignsInFetchesTheDocumentAndReportsTheNewEventName) {
    ConfigServer server({200, Document, "\"v1\""});
    Start(server.Url());

    const Json state = Dump();
    EXPECT_EQ(state["remoteConfig"], Json({{"origin", "remote"},
                                           {"crossPromoKey", "summer_sale"},
                                           {"usingDefaultSkin", true},
                                           {"otherEvent", "summer"}}))
        << "the skin's picture is on no server here, so the default one stays";
    EXPECT_EQ(state["analyticsSent"], Json::array({"summer_properties"}));
    EXPECT_TRUE(Get<MainMenuController>().IsShown());
    EXPECT_FALSE(state["screens"]["loader"]);
    EXPECT_TRUE(DataExists(std::string(engine::AuthenticationService::InstallationIdFile)));
    EXPECT_TRUE(DataExists(std::string(engine::RemoteConfigCache::FileName)));
    EXPECT_EQ(state["prefs"]["ShouldDisplayCrossPromo"], 1);

    Tap("Animals");
    Seconds(0.5);
    OpenPage("Animals-Cat");
    Frames(2);
    Tap("CrossPromoButton");
    Frames(1);
    PassTheGate();
    // The first body is the report from start-up; the second follows only after the gate behind
    // the cross-promotion button has been passed.
    RunUntil([this] { return endpoint.Bodies().size() == 2; });
    // The name's report comes before the skins step, the click's after it found no picture.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{
                  R"({"eventName":"summer_ckd","custom_params":{"crossPromo":"default_skin_crossPromo"}})",
                  R"({"eventName":"summer_properties","custom_params":{"crossPromo":"summer_sale"}})"}));
    // The whole session, clicks included, asks for the document once.
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(OnlineStartTest, ASilentServerHoldsTheStartNoLongerThanTheBound) {
    const auto silent = engine::test::IdlePort::Silent();
    // The bound of 0.3 s replaces the usual 5 s and is far below RunUntil's 10 s, so a start that
    // waited for the server without limit would fail in Start.
    Start(silent.Url("/config.json"), 0.3);
    const Json state = Dump();
    EXPECT_EQ(state["remoteConfig"]["origin"], "default");
    EXPECT_TRUE(state["remoteConfig"]["crossPromoKey"].is_null());
    EXPECT_TRUE(state["analyticsSent"].empty());
    EXPECT_TRUE(Get<MainMenuController>().IsShown());
}

TEST_F(OnlineStartTest, AnOfflineStartInitialisesTheServicesAndTouchesNothingElse) {
    ConfigServer server({200, Document, "\"v1\""});
    // This has to come before Start, which picks the probe address according to whether the server
    // still exists.
    probe.reset(); // nothing answers the probe
    Start(server.Url());

    EXPECT_FALSE(Get<AppController>().IsConnectedToInternet());
    EXPECT_TRUE(scene.GetSystem<engine::OnlineServices>()->IsInitialized());
    EXPECT_FALSE(scene.GetSystem<engine::OnlineServices>()->Authentication().IsSignedIn());
    // The configuration server is up and would have answered, so an empty list means the app did
    // not ask.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_FALSE(DataExists(std::string(engine::AuthenticationService::InstallationIdFile)));
    EXPECT_FALSE(DataExists(std::string(engine::RemoteConfigCache::FileName)));
    const Json state = Dump();
    // The origin is null here because no fetch was tried, whereas a fetch that gets no answer
    // leaves it at "default".
    EXPECT_TRUE(state["remoteConfig"]["origin"].is_null());
    EXPECT_TRUE(state["analyticsSent"].empty());
    EXPECT_TRUE(Get<MainMenuController>().IsShown());
}

} // namespace
} // namespace tintwell
