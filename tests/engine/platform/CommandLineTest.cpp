/*
 * Feeds argument lists to the command-line parser and checks the outcome, which takes one of three
 * forms: options to run with, text to print with exit code 0, or an error with exit code 2. The
 * Parse helper adds the program name, so tests list just the arguments after it. Mistakes sit in a
 * table, each with a piece of the message it must give.
 */
#include "engine/platform/CommandLine.h"

#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace engine {
namespace {

CommandLine Parse(std::vector<const char*> args) {
    // The parser expects the program's name first, as main receives it, so it goes in front of the
    // test's own arguments.
    args.insert(args.begin(), "tintwell");
    return CommandLine::Parse(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, DefaultsToAWindowAt1280By800) {
    const CommandLine c = Parse({});
    // Stops the test here if parsing failed, since the checks below read through options.
    ASSERT_TRUE(c.options);
    EXPECT_FALSE(c.options->headless);
    EXPECT_FALSE(c.options->drawFrames);
    EXPECT_FALSE(c.options->developmentRun);
    EXPECT_FALSE(c.options->silentAudio);
    EXPECT_EQ(c.options->width, 1280);
    EXPECT_EQ(c.options->height, 800);
    EXPECT_FALSE(c.options->dataDir);
    EXPECT_FALSE(c.options->scriptPath);
    EXPECT_FALSE(c.options->safeAreaInsets);
    EXPECT_FALSE(c.options->leftHanded);
    EXPECT_FALSE(c.options->fullscreen);
    EXPECT_FALSE(c.options->kiosk);
}

TEST(CommandLineTest, ReadsEveryOption) {
    const CommandLine c = Parse({"--headless", "--draw-frames", "--size", "640x480", "--data-dir", "/tmp/d",
                                 "--script", "s.json", "--safe-area", "0,44,12,34", "--left-handed", "--seed",
                                 "4294967295", "--import", "a.png", "--import", "b.jpg"});
    ASSERT_TRUE(c.options);
    EXPECT_TRUE(c.options->headless);
    EXPECT_TRUE(c.options->drawFrames);
    EXPECT_TRUE(Parse({"--dev"}).options->developmentRun);
    // No argument asks for this: --headless brings it along, while a plain run leaves it off.
    EXPECT_TRUE(c.options->silentAudio);
    EXPECT_EQ(c.options->width, 640);
    EXPECT_EQ(c.options->height, 480);
    EXPECT_EQ(*c.options->dataDir, "/tmp/d");
    EXPECT_EQ(*c.options->scriptPath, "s.json");
    EXPECT_EQ(*c.options->safeAreaInsets, (engine::Insets{0, 44, 12, 34}));
    EXPECT_TRUE(c.options->leftHanded);
    // The largest value 32 bits can hold; one more is refused in the table of mistakes below.
    EXPECT_EQ(c.options->seed, 4294967295u);
    EXPECT_FALSE(Parse({}).options->seed) << "without --seed every run draws afresh";
    const CommandLine fullscreen = Parse({"--fullscreen"});
    EXPECT_TRUE(fullscreen.options->fullscreen);
    EXPECT_FALSE(fullscreen.options->kiosk);
    const CommandLine kiosk = Parse({"--kiosk"});
    // One option sets two flags: --kiosk implies fullscreen, but --fullscreen alone does not imply
    // kiosk.
    EXPECT_TRUE(kiosk.options->fullscreen) << "a kiosk fills the screen";
    EXPECT_TRUE(kiosk.options->kiosk);
    // A repeated --import adds to the list and keeps the order given, instead of replacing the
    // earlier file.
    EXPECT_EQ(c.options->importFiles, (std::vector<std::filesystem::path>{"a.png", "b.jpg"}));
}

TEST(CommandLineTest, VersionAndHelpAnswerAndExitZero) {
    // A request for the version wins over a run option given before it: no options come back, so
    // there is nothing to start.
    const CommandLine version = Parse({"--headless", "--version"});
    EXPECT_FALSE(version.options);
    EXPECT_EQ(version.exitCode, 0);
    // The pattern must match the whole output, so it allows three numbers and the final newline
    // but no extra text.
    EXPECT_TRUE(std::regex_match(version.output, std::regex("tintwell [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << version.output;
    const CommandLine help = Parse({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--script FILE"), std::string::npos);
    for (const char* option : {"--fullscreen", "--kiosk"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    EXPECT_NE(help.output.find("--import FILE"), std::string::npos);
    for (const char* file :
         {"$XDG_DATA_HOME/tintwell", "$XDG_CONFIG_HOME/tintwell/settings.json", "share/tintwell"})
        EXPECT_NE(help.output.find(file), std::string::npos) << file;
}

// Arguments that must be refused, with a piece of the message that tells the user why.
struct Mistake {
    std::vector<const char*> args;
    const char* message;
};

class CommandLineMistakeTest : public ::testing::TestWithParam<Mistake> {};

TEST_P(CommandLineMistakeTest, GivesOneLineAndExitTwo) {
    const CommandLine c = Parse(GetParam().args);
    EXPECT_FALSE(c.options);
    EXPECT_EQ(c.exitCode, 2);
    // The error text carries no newline of its own, not even at the end.
    EXPECT_EQ(c.error.find('\n'), std::string::npos);
    EXPECT_EQ(c.error.rfind("tintwell: ", 0), 0u) << c.error;
    EXPECT_NE(c.error.find(GetParam().message), std::string::npos) << c.error;
}

// Values must be used up completely: "12x8px" and "7x" start well but fail on what follows. A zero
// width, a negative margin and three or five margins are refused too, and so is a second --import
// with no file, although the first one was complete.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineMistakeTest,
    ::testing::Values(
        Mistake{{"--full-screen"}, "unknown option '--full-screen'"},
        Mistake{{"headless"}, "unknown option 'headless'"}, Mistake{{"--size"}, "--size needs a value"},
        Mistake{{"--size", "1280"}, "WIDTHxHEIGHT"}, Mistake{{"--size", "0x800"}, "WIDTHxHEIGHT"},
        Mistake{{"--size", "12x8px"}, "WIDTHxHEIGHT"}, Mistake{{"--data-dir"}, "--data-dir needs a folder"},
        Mistake{{"--script"}, "--script needs a file"},
        Mistake{{"--import", "a.png", "--import"}, "--import needs a picture"},
        Mistake{{"--safe-area"}, "four margins"}, Mistake{{"--safe-area", "0,44,12"}, "four margins"},
        Mistake{{"--safe-area", "0,44,12,34,5"}, "four margins"},
        Mistake{{"--safe-area", "0,-4,12,34"}, "four margins"},
        Mistake{{"--seed"}, "--seed takes a whole number"},
        Mistake{{"--seed", "-1"}, "--seed takes a whole number"},
        Mistake{{"--seed", "4294967296"}, "--seed takes a whole number"},
        Mistake{{"--seed", "7x"}, "--seed takes a whole number"}));

} // namespace
} // namespace engine
