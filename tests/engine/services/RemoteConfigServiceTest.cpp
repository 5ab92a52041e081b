/*
 * Checks the fetching of a configuration document from a local HTTP server and its cache in the
 * data folder. An AppRun signs in, starts a fetch and runs frames until the completion event,
 * whose origin says whether the values came from the server, the cache or the defaults. Several
 * AppRuns over one folder play successive starts of the app, with the cache file carrying the
 * document and its ETag between them. A failed fetch falls back to a usable cache, and without one
 * to the defaults.
 */
#include "engine/services/RemoteConfigService.h"

#include "engine/io/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "engine/services/OnlineServices.h"
#include "tests/engine/net/FrameLoop.h"
#include "tests/support/ConfigServer.h"
#include "tests/support/IdlePort.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

using test::ConfigServer;

// The tests recognise this document by "summer" and by the true flag, which the changed document
// further down leaves out.
constexpr const char* Document = R"({"google_other_event":"summer","should_display_crosspromo":true,)"
                                 R"("google_crosspromo":{"key":"a","link":"https://cdn.example/a.png"}})";

// One app run's services over a shared data folder.
class AppRun {
public:
    AppRun(HttpClient& client, std::shared_ptr<const DataFolder> folder, std::string url,
           std::chrono::milliseconds timeout = std::chrono::seconds(5))
        : client(client), services(&client, std::move(folder), {std::move(url), timeout, {}}) {
        // Added before any fetch starts, because a refused address completes inside FetchConfigs
        // itself, before a frame has run. The listener holds `this`, so the object must stay where
        // it was built.
        services.RemoteConfig().onFetchCompleted.AddListener(
            [this](const ConfigResponse& response) { origins.push_back(response.requestOrigin); });
    }

    void SignIn() {
        services.InitializeAsync(InitializationOptions().SetEnvironmentName("staging")).Result();
        services.Authentication().SignInAnonymouslyAsync().Result();
    }

    // The notification's origin; fails the test when there was not exactly one.
    ConfigOrigin Fetch() {
        // Meant to be called once per AppRun: `origins` is never cleared, so a second call would
        // stop waiting at once on the first call's answer.
        SignIn();
        services.RemoteConfig().FetchConfigs({}, {});
        test::RunFramesUntil(client, [this] { return !origins.empty(); });
        EXPECT_EQ(origins.size(), 1u);
        return origins.front();
    }

    const RuntimeConfig& Config() { return services.RemoteConfig().appConfig(); }

    // Borrowed from the fixture, which outlives the runs made inside a test.
    HttpClient& client;
    OnlineServices services;
    std::vector<ConfigOrigin> origins;
};

class RemoteConfigServiceTest : public ::testing::Test {
protected:
    std::unique_ptr<HttpClient> client = HttpClient::Create();
    test::TempFolder temp;
    std::shared_ptr<const DataFolder> folder = std::make_shared<const DataFolder>(temp.Path());
};

TEST_F(RemoteConfigServiceTest, ANewDocumentIsCachedWithItsEtagAndTheNextRunIsServedFromTheCacheBy304) {
    ConfigServer server({200, Document, "\"v1\""});
    {
        // The scope ends the first run before the second begins, so nothing but the cache file can
        // hand the document over.
        AppRun first(*client, folder, server.Url());
        EXPECT_EQ(first.Fetch(), ConfigOrigin::Remote);
        EXPECT_EQ(first.Config().GetString("google_other_event"), "summer");
        EXPECT_TRUE(folder->Exists(RemoteConfigCache::FileName));
    }
    AppRun second(*client, folder, server.Url());
    EXPECT_EQ(second.Fetch(), ConfigOrigin::Cached);
    EXPECT_EQ(second.Config().GetString("google_other_event"), "summer") << "the values come from the cache";
    EXPECT_TRUE(second.Config().GetBool("should_display_crosspromo"));

    // The server's answer stays set to 200 throughout; the 304 comes about because the second
    // request sends back the matching ETag.
    const auto asked = server.Requests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].ifNoneMatch, "") << "nothing cached yet";
    EXPECT_EQ(asked[1].ifNoneMatch, "\"v1\"");
    EXPECT_EQ(asked[1].status, 304);
}

TEST_F(RemoteConfigServiceTest, AChangedDocumentReplacesTheCache) {
    ConfigServer server({200, Document, "\"v1\""});
    // This run lives for one statement and leaves the first document in the cache.
    AppRun(*client, folder, server.Url()).Fetch();
    server.SetAnswer({200, R"({"google_other_event":"winter"})", "\"v2\""});
    AppRun second(*client, folder, server.Url());
    EXPECT_EQ(second.Fetch(), ConfigOrigin::Remote);
    EXPECT_EQ(second.Config().GetString("google_other_event"), "winter");
    EXPECT_FALSE(second.Config().GetBool("should_display_crosspromo")) << "nothing of the old document stays";

    // With the server failing, the third run can get "winter" from nowhere but the cache, which
    // shows that the second run replaced the file.
    server.SetAnswer({500, "", ""});
    AppRun third(*client, folder, server.Url());
    EXPECT_EQ(third.Fetch(), ConfigOrigin::Cached);
    EXPECT_EQ(third.Config().GetString("google_other_event"), "winter");
}

TEST_F(RemoteConfigServiceTest, AFailedFetchFallsBackToTheCacheOrElseTheDefaults) {
    struct Case {
        const char* name;
        ConfigServer::Answer answer;
    };
    // Forty arrays inside each other are well-formed JSON, so the row that uses them is refused
    // for its depth alone.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    // The first row carries a good document, so it is the status 500 that rules it out. The
    // oversized row holds 300 × 1024 = 307,200 letters in valid JSON, so its size is what counts.
    const Case cases[] = {
        {"server error", {500, Document, ""}},
        {"not found", {404, "", ""}},
        {"not JSON", {200, "{\"google_other_event\":", ""}},
        {"an array, not an object", {200, "[1,2]", ""}},
        {"nested too deep", {200, "{\"a\":" + deep + "}", ""}},
        {"too large", {200, "{\"a\":\"" + std::string(300 << 10, 'x') + "\"}", ""}},
        {"304 with nothing cached", {304, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended by saving a cache, which would otherwise answer the uncached
        // half of this one.
        folder->Delete(RemoteConfigCache::FileName);
        ConfigServer server(c.answer);
        AppRun uncached(*client, folder, server.Url());
        EXPECT_EQ(uncached.Fetch(), ConfigOrigin::Default);
        EXPECT_EQ(uncached.Config().GetString("google_other_event", "none"), "none");
        EXPECT_FALSE(folder->Exists(RemoteConfigCache::FileName)) << "a bad answer is never cached";

        // Writes the cache directly, without a fetch, so the same bad answer is now met with a
        // document to fall back on.
        RemoteConfigCache{nlohmann::json::parse(Document), ""}.Save(*folder);
        AppRun cached(*client, folder, server.Url());
        EXPECT_EQ(cached.Fetch(), ConfigOrigin::Cached);
        EXPECT_EQ(cached.Config().GetString("google_other_event"), "summer");
    }
}

TEST_F(RemoteConfigServiceTest, AnUnreachableOrSilentServerEndsTheFetchWithinTheBound) {
    const auto refusing = test::IdlePort::Refusing();
    EXPECT_EQ(AppRun(*client, folder, refusing.Url("/config.json")).Fetch(), ConfigOrigin::Default);
    // The frame loop gives up after 10 s; the bound is far below it.
    const auto silent = test::IdlePort::Silent();
    // The short timeout replaces the default of 5 s. Nothing is cached in this folder, so the
    // defaults are all that is left.
    EXPECT_EQ(AppRun(*client, folder, silent.Url("/config.json"), std::chrono::milliseconds(300)).Fetch(),
              ConfigOrigin::Default);
}

TEST_F(RemoteConfigServiceTest, TheEnvironmentNameGoesIntoTheAddress) {
    ConfigServer server({200, Document, ""});
    // The placeholder stands in a folder and in a file name; both are replaced by the name that
    // SignIn sets.
    AppRun run(*client, folder, server.Url("/{environment}/config-{environment}.json"));
    EXPECT_EQ(run.Fetch(), ConfigOrigin::Remote);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].path, "/staging/config-staging.json");
}

TEST_F(RemoteConfigServiceTest, NothingIsFetchedBeforeTheSignInOrFromARefusedAddress) {
    ConfigServer server({200, Document, ""});
    AppRun early(*client, folder, server.Url());
    EXPECT_THROW(early.services.RemoteConfig().FetchConfigs({}, {}), std::logic_error);
    early.services.InitializeAsync(InitializationOptions().SetEnvironmentName("staging")).Result();
    // Being initialised is not enough: until the sign-in the call still throws, rather than
    // reporting a fetch that ended in defaults.
    EXPECT_THROW(early.services.RemoteConfig().FetchConfigs({}, {}), std::logic_error);

    // The last option decides whether an address may be used; this one refuses every address, even
    // that of the running server.
    OnlineServices refused(client.get(), folder,
                           {server.Url(), std::chrono::seconds(5), [](std::string_view) { return false; }});
    std::vector<ConfigOrigin> origins;
    refused.RemoteConfig().onFetchCompleted.AddListener(
        [&origins](const ConfigResponse& response) { origins.push_back(response.requestOrigin); });
    refused.InitializeAsync(InitializationOptions().SetEnvironmentName("staging")).Result();
    refused.Authentication().SignInAnonymouslyAsync().Result();
    refused.RemoteConfig().FetchConfigs({}, {});
    // No frame has run since the call, so the event was raised within it. Unlike a missing
    // sign-in, a refused address is reported as an ordinary fetch with the defaults.
    EXPECT_EQ(origins, std::vector{ConfigOrigin::Default});
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RemoteConfigServiceTest, ADamagedCacheCountsAsNone) {
    // In turn: no JSON at all, an array instead of an object, an object without a document, and a
    // document that is not an object.
    for (const char* damaged : {"not json", "[]", "{\"etag\":\"x\"}", "{\"document\":[1]}"}) {
        SCOPED_TRACE(damaged);
        folder->WriteAllText(RemoteConfigCache::FileName, damaged);
        const auto refusing = test::IdlePort::Refusing();
        EXPECT_EQ(AppRun(*client, folder, refusing.Url("/config.json")).Fetch(), ConfigOrigin::Default);
    }
    // An ETag that could split the request's headers is never sent back.
    folder->WriteAllText(RemoteConfigCache::FileName, R"({"document":{},"etag":"v1\r\nX-Evil: 1"})");
    ConfigServer server({200, Document, ""});
    EXPECT_EQ(AppRun(*client, folder, server.Url()).Fetch(), ConfigOrigin::Remote);
    // The escapes in the stored ETag parse to a real line break, so the tag is left out and the
    // server sends the whole document.
    EXPECT_EQ(server.Requests().at(0).ifNoneMatch, "");
}

TEST(RuntimeConfigTest, GettersReadTheirKindAndElseTheDefault) {
    const RuntimeConfig config(nlohmann::json::parse(
        R"({"object":{"key":"a"},"text":"{\"key\":\"b\"}","flag":true,"number":3,"textFlag":"true","none":null})"));
    // `json` is what GetJson must return, `string` what GetString returns with "-" as its default,
    // and `flag` what GetBool returns with false as its default.
    struct Case {
        const char* key;
        std::string json, string;
        bool flag;
    };
    // GetJson gives an object as text and a string's content as it stands, even when that is just
    // true; other kinds and missing keys give {}. The other two getters convert nothing: the
    // number 3 is no string, and the text "true" is no flag.
    for (const Case& c :
         {Case{"object", R"({"key":"a"})", "-", false},
          Case{"text", R"({"key":"b"})", R"({"key":"b"})", false}, Case{"flag", "{}", "-", true},
          Case{"number", "{}", "-", false}, Case{"textFlag", "true", "true", false},
          Case{"none", "{}", "-", false}, Case{"missing", "{}", "-", false}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(config.GetJson(c.key), c.json);
        EXPECT_EQ(config.GetString(c.key, "-"), c.string);
        EXPECT_EQ(config.GetBool(c.key, false), c.flag);
    }
    EXPECT_TRUE(config.GetBool("missing", true));
    // A document that is an array acts as one without keys, so "0" is not taken as an index.
    EXPECT_EQ(RuntimeConfig(nlohmann::json::array()).GetString("0", "-"), "-");
}

} // namespace
} // namespace engine
