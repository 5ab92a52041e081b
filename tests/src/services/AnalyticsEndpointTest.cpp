/*
 * Checks when the settings yield an analytics endpoint and what is logged when they do not.
 * Settings come from a helper, from a JSON file or from the environment, and go through Read,
 * which calls FromSettings under a log recorder. Read therefore applies the logging rules to each
 * test: no line when an endpoint results, exactly one when none does, and no address or key in its
 * text.
 */
#include "services/AnalyticsEndpoint.h"

#include "LogRecorder.h"
#include "services/AppSettings.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace tintwell {
namespace {

constexpr const char* Url = "https://analytics.test/api/v1/analytics/morquell/event";
// Exactly 16 bytes long, one of the three accepted lengths; a change of length would turn the
// endpoint off in the tests that expect it.
constexpr const char* Key = "s3cret-16-bytes!";
constexpr const char* Origin = "DESKTOP";

class AnalyticsEndpointTest : public ::testing::Test {
protected:
    // The environment belongs to the whole process and wins over the settings, so a variable left
    // over from the shell or from an earlier test would change the results. Hence it is cleared
    // both before and after each test.
    AnalyticsEndpointTest() { UnsetVariables(); }
    ~AnalyticsEndpointTest() override { UnsetVariables(); }
    static void UnsetVariables() {
        for (const char* variable : {AppSettings::AnalyticsUrlVariable, AppSettings::AnalyticsKeyVariable,
                                     AppSettings::AnalyticsOriginVariable})
            ::unsetenv(variable);
    }

    // A null argument leaves the setting out altogether, while "" stores an empty one; the cases
    // below need both.
    static AppSettings Settings(const char* url, const char* key, const char* origin) {
        AppSettings settings;
        for (const auto& [name, value] :
             {std::pair{AppSettings::AnalyticsUrlKey, url}, std::pair{AppSettings::AnalyticsKeyKey, key},
              std::pair{AppSettings::AnalyticsOriginKey, origin}})
            if (value)
                settings.Set(std::string(name), value);
        return settings;
    }

    // What FromSettings gives, with the one line it logged when it gave none; no line holds a secret.
    std::optional<AnalyticsEndpoint> Read(const AppSettings& settings, std::string* offLine = nullptr) {
        // Has to be in place before FromSettings runs, or its line would be missed.
        test::LogRecorder log;
        std::optional<AnalyticsEndpoint> endpoint = AnalyticsEndpoint::FromSettings(settings);
        for (const auto& line : log.lines)
            for (const char* secret : {Url, Key, "http://", "127.0.0.1"})
                EXPECT_EQ(line.message.find(secret), std::string::npos) << line.message;
        EXPECT_EQ(log.lines.size(), endpoint ? 0u : 1u);
        // The caller's string is filled only when no endpoint resulted and a line was logged;
        // otherwise it stays as it was.
        if (!endpoint && offLine && !log.lines.empty()) {
            EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
            *offLine = log.lines[0].message;
        }
        return endpoint;
    }
};

TEST_F(AnalyticsEndpointTest, AllThreeSettingsTurnItOn) {
    const std::optional<AnalyticsEndpoint> endpoint = Read(Settings(Url, Key, Origin));
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->link, Url);
    EXPECT_EQ(endpoint->payloadKey, Key);
    EXPECT_EQ(endpoint->mainOrigin, Origin);
}

TEST_F(AnalyticsEndpointTest, AnyMissingOrUnusableSettingLeavesItOffWithOneInfoLine) {
    struct Case {
        const char* name;
        AppSettings settings;
        // Text that the logged line must contain: the variable's name when a setting is missing or
        // empty, a piece of the reason when its value is refused.
        const char* why;
    };
    const Case cases[] = {
        {"no address", Settings(nullptr, Key, Origin), AppSettings::AnalyticsUrlVariable},
        {"no key", Settings(Url, nullptr, Origin), AppSettings::AnalyticsKeyVariable},
        {"no tag", Settings(Url, Key, nullptr), AppSettings::AnalyticsOriginVariable},
        {"empty key", Settings(Url, "", Origin), AppSettings::AnalyticsKeyVariable},
        {"plain http", Settings("http://analytics.test/event", Key, Origin), "not https"},
        {"loopback http without the test switch", Settings("http://127.0.0.1:9/event", Key, Origin),
         "not https"},
        {"not a web address", Settings("file:///tmp/event", Key, Origin), "not https"},
        {"key of 15 bytes", Settings(Url, "fifteen-bytes!!", Origin), "16, 24 or 32"},
        {"tag with a space", Settings(Url, Key, "DESK TOP"), "origin tag"},
        {"tag splitting the header", Settings(Url, Key, "A\r\nX-Injected: 1"), "origin tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string line;
        EXPECT_EQ(Read(c.settings, &line), std::nullopt);
        EXPECT_NE(line.find("analytics is off"), std::string::npos) << line;
        EXPECT_NE(line.find(c.why), std::string::npos) << line;
        // For a missing setting the other two variables must not be named; for a refused value
        // none of the three may be. The comparison with a string_view is by characters, not by
        // pointer.
        for (const char* variable : {AppSettings::AnalyticsUrlVariable, AppSettings::AnalyticsKeyVariable,
                                     AppSettings::AnalyticsOriginVariable})
            if (variable != std::string_view(c.why)) {
                EXPECT_EQ(line.find(variable), std::string::npos)
                    << "only what is missing is named: " << line;
            }
    }
}

TEST_F(AnalyticsEndpointTest, LoopbackHttpOnlyUnderTheSettingsFilesTestSwitch) {
    engine::test::TempFolder temp;
    const auto file = temp.Path() / "settings.json";
    std::ofstream(file) << R"({"allowLoopbackHttp": true, "analyticsUrl": "http://127.0.0.1:9/event",
                              "analyticsKey": "s3cret-16-bytes!", "analyticsOrigin": "DESKTOP"})";
    AppSettings settings = AppSettings::Load(file);
    ASSERT_TRUE(settings.AllowLoopbackHttp());
    EXPECT_TRUE(Read(settings));
    // Only the address changes and the switch stays on, so the refusal is due to the host.
    settings.Set(std::string(AppSettings::AnalyticsUrlKey), "http://analytics.test/event");
    EXPECT_EQ(Read(settings), std::nullopt) << "the switch opens loopback only";
}

TEST_F(AnalyticsEndpointTest, TheEnvironmentWinsOverTheFile) {
    ::setenv(AppSettings::AnalyticsKeyVariable, "env-key-16-bytes", 1);
    ::setenv(AppSettings::AnalyticsOriginVariable, "LINUX", 1);
    // The key is in both places, so it shows which one wins. The tag is missing from the settings,
    // so "LINUX" can only come from the environment.
    const std::optional<AnalyticsEndpoint> endpoint = Read(Settings(Url, Key, nullptr));
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->payloadKey, "env-key-16-bytes");
    EXPECT_EQ(endpoint->mainOrigin, "LINUX");
}

} // namespace
} // namespace tintwell
