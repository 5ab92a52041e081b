/*
 * Runs RemoteConfigController against a configuration server and an event endpoint, with the HTTP
 * client, preferences and analytics wired together by hand. A test sets the server's answer, calls
 * Fetch(), and then looks at the controller's fields, the stored preferences and the decrypted
 * events. Answers arrive on other threads, so Fetch() and Events() keep running frames until the
 * work is done. Preferences and cached values last for the whole test, so what one fetch stores
 * affects the next.
 */
#include "screens/RemoteConfigController.h"

#include "app/HttpService.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/io/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/services/OnlineServices.h"
#include "services/OurAnalytics.h"
#include "services/PlayerPrefsController.h"
#include "services/TavlinAES.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/EventEndpoint.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace tintwell {
namespace {

using engine::test::ConfigServer;

// Shared by both ends: the analytics encrypts its events with it and Events() decrypts them with
// it.
constexpr const char* Key = "0123456789abcdef";
// The key "built_in" does not occur in the served documents, so finding it proves that the default
// request was used.
constexpr const char* DefaultRequest = R"({"key":"built_in","appUrl":"https://store.test/default"})";

class RemoteConfigControllerTest : public ::testing::Test {
protected:
    // The HTTP service comes first because the online services and the analytics both take its
    // client. Events() depends on that sharing: it waits until this one client has no active
    // requests. Initialization and sign-in are finished here, before a test can fetch.
    RemoteConfigControllerTest() {
        http = &HttpService::Install(scene, engine::HttpClient::Create());
        services = &scene.AddSystem(std::make_unique<engine::OnlineServices>(
            http->Client(), folder, engine::RemoteConfigSettings{server.Url(), std::chrono::seconds(5), {}}));
        engine::Object* object = scene.CreateObject("Services");
        prefs =
            object->AddComponent<PlayerPrefsController>(std::make_shared<engine::PreferenceStore>(*folder));
        analytics = object->AddComponent<OurAnalytics>();
        analytics->httpClient = http->Client();
        analytics->endpoint = AnalyticsEndpoint{endpoint.Url(), Key, "DESKTOP"};
        remoteConfig = object->AddComponent<RemoteConfigController>();
        remoteConfig->remoteConfigService = &services->RemoteConfig();
        remoteConfig->playerPrefsController = prefs;
        remoteConfig->ourAnalytics = analytics;
        remoteConfig->defaultCrossPromoJson = DefaultRequest;
        services->InitializeAsync(engine::InitializationOptions().SetEnvironmentName("production")).Result();
        services->Authentication().SignInAnonymouslyAsync().Result();
    }

    // Runs frames until `done`, the answers coming from other threads.
    void RunUntil(const std::function<bool()>& done) {
        // The deadline turns an answer that never comes into a failure instead of a hang.
        // ASSERT_LT returns from this function only, so the caller still carries on after the
        // failure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline);
            scene.RunFrame(1.0f / 60);
            // Gives the network threads time to work, so the loop does not spin at full speed.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // With the default store the controller reads the keys that start with "google_";
    // StoreFlavour::Unknown makes it read those with "unknown_".
    bool Fetch(StoreFlavour store = StoreFlavour::GooglePlay) {
        engine::Task<bool> fetch = remoteConfig->FetchValuesAsync(store);
        RunUntil([&fetch] { return fetch.IsDone(); });
        return fetch.Result();
    }

    // The payloads of the events posted so far.
    std::vector<std::string> Events() {
        // Posts still under way would be missing from the endpoint, so the client has to fall idle
        // first. The list covers the whole test, not just the events since the last call.
        RunUntil([this] { return http->Client()->ActiveCount() == 0; });
        std::vector<std::string> payloads;
        // A body that cannot be decrypted becomes "?", so it shows up as a mismatch and is not
        // silently dropped.
        for (const std::string& body : endpoint.Bodies())
            payloads.push_back(TavlinAES::AesDecrypt(body, Key, true).value_or("?"));
        return payloads;
    }

    void Serve(const nlohmann::json& document) { server.SetAnswer({200, document.dump(), ""}); }

    // Fails until a test calls Serve(), so a test that serves nothing sees a fetch with no remote
    // values.
    ConfigServer server{{500, "", ""}};
    engine::test::EventEndpoint endpoint;
    engine::test::TempFolder temp;
    std::shared_ptr<const engine::DataFolder> folder =
        std::make_shared<const engine::DataFolder>(temp.Path());
    // Declared after the servers and the folder, so it is destroyed before them and its systems do
    // not outlive what they talk to. The pointers below do not own what they point to.
    engine::Scene scene;
    HttpService* http = nullptr;
    engine::OnlineServices* services = nullptr;
    PlayerPrefsController* prefs = nullptr;
    OurAnalytics* analytics = nullptr;
    RemoteConfigController* remoteConfig = nullptr;
};

TEST_F(RemoteConfigControllerTest, RemoteValuesAreTakenInForTheStoresKeysAndANewEventNameIsReported) {
    // Both stores' event names are present, so "summer" proves that the key was chosen by store.
    // The new name differs from the stored one, which sends "summer_properties" with the request's
    // key as its value.
    Serve({{"google_crosspromo",
            {{"key", "summer_sale"},
             {"link", "https://cdn.test/s.png"},
             {"appUrl", "https://store.test/summer"}}},
           {"google_other_event", "summer"},
           {"apple_other_event", "autumn"},
           {"should_display_crosspromo", true}});
    EXPECT_TRUE(Fetch());

    ASSERT_TRUE(remoteConfig->crossPromo_Request);
    EXPECT_EQ(remoteConfig->crossPromo_Request->key, "summer_sale");
    EXPECT_EQ(remoteConfig->crossPromo_Request->link, "https://cdn.test/s.png");
    EXPECT_EQ(remoteConfig->crossPromo_Request->appUrl, "https://store.test/summer");
    EXPECT_EQ(remoteConfig->TasksCount, 1);
    EXPECT_EQ(remoteConfig->other_event, "summer");
    EXPECT_TRUE(remoteConfig->should_display_crosspromo);
    EXPECT_TRUE(prefs->Should_Display_Crosspromo());
    EXPECT_FALSE(prefs->OtherEventWasChanged("summer")) << "the reported name is stored";
    EXPECT_EQ(Events(),
              std::vector<std::string>{
                  R"({"eventName":"summer_properties","custom_params":{"crossPromo":"summer_sale"}})"});
}

TEST_F(RemoteConfigControllerTest, AnEmptyOrUnusableRemoteRequestGivesTheDefaultOne) {
    struct Case {
        const char* name;
        nlohmann::json document;
        const char* key;
    };
    // In these braces a list of pairs that start with a string becomes a JSON object, while {1, 2}
    // becomes an array. The server answers 200 in each case, so Fetch() is true even where the
    // value is unusable: falling back to the default request does not count as a failed fetch. The
    // last case shows that a request may also come as a string holding JSON.
    const Case cases[] = {
        {"absent", nlohmann::json::object(), "built_in"},
        {"empty text", {{"google_crosspromo", ""}}, "built_in"},
        {"exactly {}", {{"google_crosspromo", nlohmann::json::object()}}, "built_in"},
        {"{} as text", {{"google_crosspromo", "{}"}}, "built_in"},
        {"not an object", {{"google_crosspromo", 7}}, "built_in"},
        {"an array", {{"google_crosspromo", {1, 2}}}, "built_in"},
        {"an address that is not https",
         {{"google_crosspromo", {{"key", "k"}, {"appUrl", "file:///etc/passwd"}}}},
         "built_in"},
        {"another store's key only",
         {{"amazon_crosspromo", {{"key", "k"}, {"appUrl", "https://a.test/"}}}},
         "built_in"},
        {"JSON as text",
         {{"google_crosspromo", R"({"key":"as_text","appUrl":"https://a.test/"})"}},
         "as_text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.document);
        EXPECT_TRUE(Fetch());
        ASSERT_TRUE(remoteConfig->crossPromo_Request);
        EXPECT_EQ(remoteConfig->crossPromo_Request->key, c.key);
    }
}

TEST_F(RemoteConfigControllerTest, DefaultValuesOnlyMeanNoRequestNoEventAndFalse) {
    // Stored as true beforehand, so the false read below must have been written by the fetch.
    prefs->SaveShouldShowCorssPromo(true);
    EXPECT_FALSE(Fetch()) << "the server fails and nothing is cached";
    EXPECT_FALSE(remoteConfig->weAreUsingCashedValues);
    // The default request is configured, yet it is not used here: it replaces an unusable value
    // only when the fetch itself succeeded. With no request there is also nothing to report for a
    // click.
    EXPECT_FALSE(remoteConfig->crossPromo_Request);
    EXPECT_EQ(remoteConfig->TasksCount, 0);
    EXPECT_FALSE(prefs->Should_Display_Crosspromo()) << "the flag is stored after every fetch";
    remoteConfig->Log_CrossPromo_Clicked();
    EXPECT_TRUE(Events().empty());
}

TEST_F(RemoteConfigControllerTest, AnUnchangedEventNameSendsNothingAndAChangedOneIsReportedOnce) {
    Serve({{"google_other_event", "summer"},
           {"google_crosspromo", {{"key", "k1"}, {"appUrl", "https://a.test/"}}}});
    // The stored name already equals the remote one, so the first fetch has no change to report.
    prefs->SaveOtherEvent("summer");
    EXPECT_TRUE(Fetch());
    EXPECT_TRUE(Events().empty());

    Serve({{"google_other_event", "winter"},
           {"google_crosspromo", {{"key", "k1"}, {"appUrl", "https://a.test/"}}}});
    EXPECT_TRUE(Fetch());
    // The first "winter" fetch reports and stores the name and the second finds it unchanged, so
    // two fetches leave one event.
    EXPECT_TRUE(Fetch()) << "the next fetch sees the stored name";
    EXPECT_EQ(Events(), std::vector<std::string>{
                            R"({"eventName":"winter_properties","custom_params":{"crossPromo":"k1"}})"});
}

TEST_F(RemoteConfigControllerTest, ClicksAreReportedUnderTheRemoteNameWithTheSkinsVariantOrItsDefault) {
    Serve({{"google_crosspromo", {{"key", "k1"}, {"appUrl", "https://a.test/"}}}});
    // The document has no event name, so the remote one is empty. Storing an empty name makes the
    // two equal, and the fetch adds no event of its own to the two clicks.
    prefs->SaveOtherEvent("");
    EXPECT_TRUE(Fetch());
    remoteConfig->Log_CrossPromo_Clicked();
    // The first click came before a skin state was set and carries the request's key "k1"; from
    // here on a click carries "default_skin_crossPromo".
    remoteConfig->SetIfIsUsingDefaultSkin(RemoteConfigController::crossPromo_Key, true);
    remoteConfig->Log_CrossPromo_Clicked();
    remoteConfig->SetIfIsUsingDefaultSkin(RemoteConfigController::crossPromo_Key, false);
    EXPECT_FALSE(remoteConfig->IsUsingDefaultSkin(RemoteConfigController::crossPromo_Key)) << "overwritten";
    EXPECT_FALSE(remoteConfig->IsUsingDefaultSkin("never set"));

    std::vector<std::string> events = Events();
    std::sort(events.begin(), events.end()); // their order of arrival is not guaranteed
    EXPECT_EQ(events, (std::vector<std::string>{
                          R"({"eventName":"_ckd","custom_params":{"crossPromo":"default_skin_crossPromo"}})",
                          R"({"eventName":"_ckd","custom_params":{"crossPromo":"k1"}})"}))
        << "an empty remote name gives the event _ckd";
}

TEST_F(RemoteConfigControllerTest, CachedValuesCountAsRealValues) {
    Serve({{"unknown_other_event", "spring"}});
    EXPECT_TRUE(Fetch(StoreFlavour::Unknown));
    // The first fetch filled the cache, so this failing answer still gives true and "spring".
    // Without that earlier success the same failure gives false, as the test of default values
    // shows.
    server.SetAnswer({503, "", ""});
    EXPECT_TRUE(Fetch(StoreFlavour::Unknown));
    EXPECT_TRUE(remoteConfig->weAreUsingCashedValues);
    EXPECT_EQ(remoteConfig->other_event, "spring");
}

// The check compares the exact text. "{ }" differs from "{}" by one space and does not count as
// empty, and neither does "null".
TEST(RemoteConfigControllerJsonNullTest, OnlyNothingAndTheEmptyObjectCountAsEmpty) {
    for (const auto& [json, empty] : {std::pair{"", true}, std::pair{"{}", true}, std::pair{"{ }", false},
                                      std::pair{"null", false}, std::pair{"{\"key\":\"a\"}", false}}) {
        SCOPED_TRACE(json);
        EXPECT_EQ(RemoteConfigController::IsJsonNull(json), empty);
    }
}

} // namespace
} // namespace tintwell
