/*
 * Loads application settings from files written by each test and checks the values read back, the
 * fallbacks and the warnings. Most tests follow one path: Write puts JSON into the test's own
 * folder, Load reads it, and a getter gives the value while a recorder holds what was logged.
 * Environment variables take precedence over the file. Faulty input of any kind tried here gives a
 * missing or default value and a warning, not an exception, whereas a file that is absent is
 * passed over in silence.
 */
#include "services/AppSettings.h"

#include "LogRecorder.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace tintwell {
namespace {

class AppSettingsTest : public ::testing::Test {
protected:
    // Variables outlive a test within the process and would override the file of the next one, so
    // they are cleared at both ends.
    AppSettingsTest() { UnsetVariables(); }
    ~AppSettingsTest() override { UnsetVariables(); }
    static void UnsetVariables() {
        for (const char* variable :
             {AppSettings::ProbeUrlVariable, AppSettings::RatingUrlVariable,
              AppSettings::CrossPromoDefaultVariable, AppSettings::LinksVariable,
              AppSettings::RemoteConfigTimeoutSecondsVariable, AppSettings::StoreFlavourVariable})
            ::unsetenv(variable);
    }
    // Replaces the earlier content on each call. The stream is a temporary that closes at the end
    // of its statement, so the text is on disk before the path is returned to Load.
    std::filesystem::path Write(const std::string& text) {
        std::ofstream(file) << text;
        return file;
    }

    // A folder of each test's own: the tests run side by side.
    engine::test::TempFolder temp;
    // Built from temp, and file from folder, so the three must stay declared in this order.
    std::filesystem::path folder = temp.Path();
    std::filesystem::path file = folder / "settings.json";
};

TEST_F(AppSettingsTest, TheRemoteConfigurationsBoundIsAPositiveNumberOfSecondsElseTen) {
    struct Case {
        const char* file;     // the member's JSON value, none: absent
        const char* variable; // none: unset
        double seconds;
        bool warned;
    };
    // A number written as text is accepted, and the variable beats the file: "3" with "0.5" gives
    // 0.5. Zero, a negative number, a unit suffix, 121, a boolean and "nan" all fall back to 10
    // with a warning; a setting that is simply absent gives 10 without one.
    for (const Case c :
         {Case{nullptr, nullptr, 10, false}, Case{"2.5", nullptr, 2.5, false},
          Case{"\"4\"", nullptr, 4, false}, Case{"3", "0.5", 0.5, false}, Case{"0", nullptr, 10, true},
          Case{"-1", nullptr, 10, true}, Case{"\"10s\"", nullptr, 10, true}, Case{"121", nullptr, 10, true},
          Case{"true", nullptr, 10, true}, Case{nullptr, "nan", 10, true}}) {
        SCOPED_TRACE(std::string(c.file ? c.file : "-") + " / " + (c.variable ? c.variable : "-"));
        // The cases share one environment, so a case without a variable has to remove the one set
        // by a case before it.
        if (c.variable)
            ::setenv(AppSettings::RemoteConfigTimeoutSecondsVariable, c.variable, 1);
        else
            ::unsetenv(AppSettings::RemoteConfigTimeoutSecondsVariable);
        test::LogRecorder log;
        // The case's text goes in as raw JSON: 2.5 becomes {"remoteConfigTimeoutSeconds": 2.5},
        // and the quotes inside "\"4\"" make that value a string.
        const AppSettings settings = AppSettings::Load(
            Write(c.file ? std::string(R"({"remoteConfigTimeoutSeconds": )") + c.file + "}" : "{}"));
        EXPECT_DOUBLE_EQ(settings.RemoteConfigTimeoutSeconds(), c.seconds);
        // Either wording counts as the warning. Comparing with warned also fails the good values
        // if they log one.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "remoteConfigTimeoutSeconds") ||
                      log.Contains(engine::LogLevel::Warning, "time-out"),
                  c.warned);
    }
}

TEST_F(AppSettingsTest, TheStoreFlavourSettingOverridesTheBuildsAndAnUnknownNameReadsAsUnknown) {
    // With neither file entry nor variable, the flavour compiled into the build applies.
    EXPECT_EQ(AppSettings::Load(Write("{}")).TargetStore(), BuildStoreFlavour());
    EXPECT_EQ(AppSettings::Load(Write(R"({"storeFlavour": "amazon"})")).TargetStore(), StoreFlavour::Amazon);
    ::setenv(AppSettings::StoreFlavourVariable, "apple", 1);
    EXPECT_EQ(AppSettings::Load(Write(R"({"storeFlavour": "amazon"})")).TargetStore(),
              StoreFlavour::AppleAppStore);
    test::LogRecorder log;
    ::setenv(AppSettings::StoreFlavourVariable, "Google", 1);
    EXPECT_EQ(AppSettings::Load(Write("{}")).TargetStore(), StoreFlavour::Unknown) << "names are exact";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Google\""));
    EXPECT_EQ(KeyPrefix(StoreFlavour::Unknown), "unknown");
    EXPECT_EQ(KeyPrefix(ParseStoreFlavour("google")), "google");
}

TEST_F(AppSettingsTest, TheFileGivesTheProbeAddress) {
    EXPECT_EQ(AppSettings::Load(Write(R"({"probeUrl": "https://probe.test/"})")).ProbeUrl(),
              "https://probe.test/");
}

TEST_F(AppSettingsTest, TheEnvironmentWinsOverTheFile) {
    ::setenv(AppSettings::ProbeUrlVariable, "http://127.0.0.1:9/", 1);
    EXPECT_EQ(AppSettings::Load(Write(R"({"probeUrl": "https://probe.test/"})")).ProbeUrl(),
              "http://127.0.0.1:9/");
}

TEST_F(AppSettingsTest, AnEmptyVariableOrValueCountsAsMissing) {
    ::setenv(AppSettings::ProbeUrlVariable, "", 1);
    // Both sources are empty, and the result is no address at all, not an empty string.
    EXPECT_EQ(AppSettings::Load(Write(R"({"probeUrl": ""})")).ProbeUrl(), std::nullopt);
}

TEST_F(AppSettingsTest, AMissingFileGivesNoSettingsQuietly) {
    test::LogRecorder log;
    EXPECT_EQ(AppSettings::Load(folder / "absent.json").ProbeUrl(), std::nullopt);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(AppSettingsTest, ABrokenFileIsLoggedAndGivesNoSettings) {
    // Three kinds of broken: JSON cut off in the middle, valid JSON whose top level is a list
    // instead of an object, and an empty file.
    for (const char* text : {"{\"probeUrl\": ", "[\"probeUrl\"]", ""}) {
        test::LogRecorder log;
        EXPECT_EQ(AppSettings::Load(Write(text)).ProbeUrl(), std::nullopt) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "settings.json")) << text;
    }
}

TEST_F(AppSettingsTest, AValueThatIsNotTextIsIgnoredAndLogged) {
    test::LogRecorder log;
    // One unusable member does not spoil the file: the 42 is dropped and its neighbour is still
    // read.
    AppSettings settings = AppSettings::Load(Write(R"({"probeUrl": 42, "other": "kept"})"));
    EXPECT_EQ(settings.ProbeUrl(), std::nullopt);
    EXPECT_EQ(settings.Get("other", nullptr), "kept");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "probeUrl"));
}

TEST_F(AppSettingsTest, ASettingsFileThatIsNotAPlainFileGivesNoSettingsAtOnce) {
    // A link to an endless device would read until memory runs out, a FIFO would block the start.
    std::filesystem::create_symlink("/dev/zero", file);
    {
        test::LogRecorder log;
        EXPECT_EQ(AppSettings::Load(file).ProbeUrl(), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "settings.json"));
    }
    // Removes the link itself, not the device. Without this mkfifo would fail, because the path
    // would already exist.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    test::LogRecorder log;
    // Nothing ever writes to the FIFO, so an ordinary open for reading would wait here without
    // end.
    EXPECT_EQ(AppSettings::Load(file).ProbeUrl(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a regular file"));
}

TEST_F(AppSettingsTest, AnOversizedOrDeeplyNestedFileGivesNoSettings) {
    // Both texts are well-formed JSON with a good address in them, so only the 70000 characters of
    // padding or the 50 nested lists can be the reason for refusing them.
    for (const std::string& text :
         {R"({"probeUrl": "https://probe.test/", "pad": ")" + std::string(70000, 'x') + "\"}",
          R"({"probeUrl": "https://probe.test/", "deep": )" + std::string(50, '[') + std::string(50, ']') +
              "}"}) {
        test::LogRecorder log;
        EXPECT_EQ(AppSettings::Load(Write(text)).ProbeUrl(), std::nullopt);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "settings.json"));
    }
}

// The data folder's file first, then the config folder's; a given data folder (no config folder) stands
// alone, and a broken file in the data folder is the one read, so its fault is reported.
TEST_F(AppSettingsTest, TheSettingsFileIsTheDataFoldersElseTheConfigFolders) {
    const std::filesystem::path data = folder / "data", config = folder / "config";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(config);
    EXPECT_EQ(AppSettings::Locate(data, config), data / "settings.json") << "neither: the data folder's name";
    std::ofstream(config / "settings.json") << R"({"probeUrl": "https://config.test/"})";
    EXPECT_EQ(AppSettings::Load(AppSettings::Locate(data, config)).ProbeUrl(), "https://config.test/");
    // The config folder's file exists by now, but without a config folder to look in, the answer
    // is the data folder's name, even though that file is not there yet.
    EXPECT_EQ(AppSettings::Locate(data, std::nullopt), data / "settings.json");
    // The choice goes by the file being there, not by its content: this broken one is picked over
    // the valid one in the config folder.
    std::ofstream(data / "settings.json") << "[not json";
    EXPECT_EQ(AppSettings::Locate(data, config), data / "settings.json");
}

TEST_F(AppSettingsTest, OutsideAddressesAreHttpsOrLeftOutWithAWarning) {
    test::LogRecorder log;
    // Each address is judged by itself. Of the three links only Privacy stays: Help is plain http
    // and Odd is not text. The promotion is given as a JSON object here and is still read back as
    // text.
    const AppSettings settings = AppSettings::Load(Write(R"({
        "ratingUrl": "http://store.test/app",
        "crossPromoDefault": {"key": "a", "appUrl": "https://store.test/other"},
        "links": {"Privacy": "https://maker.test/privacy", "Help": "http://maker.test/help", "Odd": 3}})"));
    EXPECT_EQ(settings.RatingUrl(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "http://store.test/app"));
    EXPECT_EQ(settings.OutsideLinks(), (AppSettings::Links{{"Privacy", "https://maker.test/privacy"}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "http://maker.test/help"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Odd"));
    ASSERT_TRUE(settings.CrossPromoDefault());
    EXPECT_NE(settings.CrossPromoDefault()->find("https://store.test/other"), std::string::npos);
}

TEST_F(AppSettingsTest, LoopbackHttpOnlyWithTheTestSwitch) {
    // Here the promotion is a string that itself holds JSON, hence the escaped quotes; its inner
    // address falls under the same switch.
    const char* text = R"({"ratingUrl": "http://127.0.0.1:9/rate", "allowLoopbackHttp": true,
                           "crossPromoDefault": "{\"appUrl\": \"http://127.0.0.1:9/app\"}"})";
    const AppSettings tests = AppSettings::Load(Write(text));
    EXPECT_EQ(tests.RatingUrl(), "http://127.0.0.1:9/rate");
    EXPECT_TRUE(tests.CrossPromoDefault());
    // The same rating address without the switch, so the switch alone makes the difference.
    const AppSettings shipped = AppSettings::Load(Write(R"({"ratingUrl": "http://127.0.0.1:9/rate"})"));
    EXPECT_EQ(shipped.RatingUrl(), std::nullopt);
}

TEST_F(AppSettingsTest, TheEnvironmentGivesTheAddressesToo) {
    ::setenv(AppSettings::RatingUrlVariable, "https://store.test/env", 1);
    ::setenv(AppSettings::LinksVariable, R"({"Help": "https://maker.test/env-help"})", 1);
    ::setenv(AppSettings::CrossPromoDefaultVariable, "not json", 1);
    test::LogRecorder log;
    const AppSettings settings = AppSettings::Load(
        Write(R"({"ratingUrl": "https://store.test/file", "links": {"A": "https://a.test/"}})"));
    EXPECT_EQ(settings.RatingUrl(), "https://store.test/env");
    // The variable's links replace the file's as a whole; the two are not merged, so "A" is gone.
    EXPECT_EQ(settings.OutsideLinks(), (AppSettings::Links{{"Help", "https://maker.test/env-help"}}));
    // Text that does not parse gives no promotion and a warning, while the other two variables
    // still take effect.
    EXPECT_EQ(settings.CrossPromoDefault(), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cross-promotion"));
}

} // namespace
} // namespace tintwell
