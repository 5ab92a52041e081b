/*
 * Starts the app twice on one data folder against local servers, to check that the remote config
 * is cached and that an event is not sent twice. The servers must exist before the settings are
 * written, because their addresses go into them. What the app took from the answers is read from
 * its dumps, and what it asked for from the config server's own list.
 */
#include "AppRun.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/EventEndpoint.h"

#include <fstream>
#include <gtest/gtest.h>

namespace tintwell::e2e {
namespace {

using Json = nlohmann::json;

TEST(OnlineStart, TheNextStartIsServedFromTheCacheAndAnUnchangedEventNameSendsNothing) {
    AppRun app("OnlineStart");
    auto routes = engine::test::LoopbackServer::ProbeRoutes();
    engine::test::LoopbackServer probe(std::move(routes));
    // The answer's status, body and entity tag. The tag comes back in the second run's request.
    engine::test::ConfigServer server(
        {200,
         R"({"google_crosspromo":{"key":"summer_sale","appUrl":"https://s.test/a"},)"
         R"("google_other_event":"summer"})",
         "\"v1\""});
    engine::test::EventEndpoint endpoint;
    std::ofstream(app.DataDir() / "preferences.json") << R"({"WasAcceptedAgreement": 1})";
    std::ofstream(app.DataDir() / "settings.json") << Json{
        {"probeUrl", probe.Url("/probe")},
        {"remoteConfigUrl", server.Url("/{environment}.json")},
        {"analyticsUrl", endpoint.Url()},
        {"analyticsKey", "0123456789abcdef"},
        {"analyticsOrigin", "DESKTOP"},
        {"crossPromoDefault", {{"key", "built_in"}, {"appUrl", "https://s.test/b"}}},
        {"storeFlavour", "google"},
        {"allowLoopbackHttp", true}}.dump();

    // The second run finds what the first left in the data folder; nothing is reset between them.
    for (const char* run : {"first", "second"}) {
        ASSERT_EQ(app.Run(app.NewScript().Wait(1.5).Dump(run), run), 0) << app.Log(run);
    }
    const Json first = app.Dump("first");
    EXPECT_EQ(first["remoteConfig"]["origin"], "remote");
    EXPECT_EQ(first["remoteConfig"]["crossPromoKey"], "summer_sale");
    // The config's event name "summer" is sent as "summer_properties".
    EXPECT_EQ(first["analyticsSent"], Json::array({"summer_properties"}));
    const Json second = app.Dump("second");
    EXPECT_EQ(second["remoteConfig"]["origin"], "cached");
    EXPECT_EQ(second["remoteConfig"]["crossPromoKey"], "summer_sale");
    EXPECT_EQ(second["remoteConfig"]["otherEvent"], "summer");
    EXPECT_TRUE(second["analyticsSent"].empty()) << "the event name has not changed since the first run";

    // The second start still asks the server, but with the stored tag. The 304 answer carries no
    // body, so the values checked above can only have come from the cache.
    const auto asked = server.Requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].path, "/production.json");
    EXPECT_EQ(asked[1].ifNoneMatch, "\"v1\"");
    EXPECT_EQ(asked[1].status, 304);
}

} // namespace
} // namespace tintwell::e2e
