/*
 * Tests a store of integers and strings that is read from a file in a data folder and written back
 * by Flush. Each test has its own temporary folder, and Reopen builds a new store over it, so a
 * reopened store shows what has reached the disk. Later tests put foreign, damaged, linked or
 * unreadable files in its place, or make the write fail; the store must then cope without
 * throwing, and most of these tests also count the log entries.
 */
#include "engine/io/PreferenceStore.h"

#include "engine/io/DataFolder.h"
#include "engine/io/FileWriter.h"
#include "engine/io/IoError.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <sys/stat.h>

namespace engine {
namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Plays the part of a program restart: the new store shares nothing with earlier ones but the
    // folder.
    PreferenceStore Reopen() const { return PreferenceStore(folder); }

    test::TempFolder temp;
    // Built from temp, so it has to be declared after it; members are constructed in order of
    // declaration.
    DataFolder folder{temp.Path()};
};

TEST_F(PreferenceStoreTest, AFreshStoreHasNoKeys) {
    const PreferenceStore store = Reopen();
    EXPECT_FALSE(store.HasKey("MuteMusic"));
    EXPECT_EQ(store.GetInt("MuteMusic", 7), 7);
    EXPECT_EQ(store.GetString("other_event", "none"), "none");
    EXPECT_EQ(store.GetInt("MuteMusic"), 0);
    EXPECT_EQ(store.GetString("other_event"), "");
}

TEST_F(PreferenceStoreTest, FlushedValuesSurviveARestartAndUnflushedOnesDoNot) {
    {
        PreferenceStore store = Reopen();
        store.SetInt("MuteMusic", 1);
        store.SetInt("low", std::numeric_limits<std::int32_t>::min());
        store.SetInt("high", std::numeric_limits<std::int32_t>::max());
        store.SetString("other_event", "Level \"3\"\n\tdone: é ✓");
        store.SetString("empty", "");
        // The two sets after this flush are lost when the block ends, so destroying a store must
        // not write it.
        ASSERT_TRUE(store.Flush());
        store.SetInt("MuteMusic", 0);
        store.SetInt("late", 5);
    }
    const PreferenceStore store = Reopen();
    EXPECT_EQ(store.GetInt("MuteMusic"), 1);
    EXPECT_EQ(store.GetInt("low"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("high"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetString("other_event"), "Level \"3\"\n\tdone: é ✓");
    EXPECT_TRUE(store.HasKey("empty"));
    // The default differs from the stored value, which tells an empty string from a missing key.
    EXPECT_EQ(store.GetString("empty", "absent"), "");
    EXPECT_FALSE(store.HasKey("late"));
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitive) {
    PreferenceStore store = Reopen();
    store.SetInt("MuteMusic", 1);
    EXPECT_FALSE(store.HasKey("mutemusic"));
}

TEST_F(PreferenceStoreTest, AValueOfTheOtherKindReadsAsAbsent) {
    PreferenceStore store = Reopen();
    store.SetString("number", "1");
    store.SetInt("text", 1);
    EXPECT_TRUE(store.HasKey("number"));
    // The text "1" is not converted to a number; the caller gets its default, although HasKey is
    // true.
    EXPECT_EQ(store.GetInt("number", -1), -1);
    EXPECT_TRUE(store.HasKey("text"));
    EXPECT_EQ(store.GetString("text", "default"), "default");

    store.SetInt("number", 2); // a set replaces the kind too
    EXPECT_EQ(store.GetInt("number", -1), 2);
}

TEST_F(PreferenceStoreTest, ForeignKindsInTheFileReadAsAbsentAndAreKept) {
    folder.WriteAllText(std::string(PreferenceStore::DefaultFileName),
                        R"({"fraction": 1.5, "flag": true, "big": 5000000000, "negative": -3,
                            "list": [1], "text": "x", "unsigned": 4000000000})");
    {
        PreferenceStore store = Reopen();
        // 5000000000 needs more than 32 bits. 4000000000 would fit an unsigned 32-bit integer but
        // is above the signed maximum of 2147483647, so it must not come back as a negative
        // number.
        for (const char* key : {"fraction", "flag", "big", "list", "unsigned"}) {
            EXPECT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetInt(key, 42), 42) << key;
            EXPECT_EQ(store.GetString(key, "d"), "d") << key;
        }
        EXPECT_EQ(store.GetInt("negative"), -3);
        EXPECT_EQ(store.GetString("text"), "x");
        // Adding a key forces a changed file to be written, which must still carry the values the
        // store cannot return.
        store.SetInt("added", 1);
        ASSERT_TRUE(store.Flush());
    }
    const PreferenceStore store = Reopen();
    EXPECT_TRUE(store.HasKey("fraction"));
    EXPECT_TRUE(store.HasKey("list"));
    EXPECT_EQ(store.GetInt("added"), 1);
}

TEST_F(PreferenceStoreTest, DeleteKeyAndDeleteAllReachTheDiskAtTheNextFlush) {
    PreferenceStore store = Reopen();
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);
    ASSERT_TRUE(store.Flush());

    store.DeleteKey("a");
    // Deleting a key that does not exist has no effect and is no error.
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(Reopen().HasKey("a"));
    EXPECT_TRUE(Reopen().HasKey("b"));

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(Reopen().HasKey("b")) << "nothing is written before the flush";
    ASSERT_TRUE(store.Flush());
    const PreferenceStore reopened = Reopen();
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
}

// Adds a string parameter to the existing fixture, so the damaged files use the same folder and
// Reopen.
class DamagedStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(DamagedStoreTest, ReadsAsEmptyWithAWarningAndIsRepairedByTheNextFlush) {
    folder.WriteAllText(std::string(PreferenceStore::DefaultFileName), GetParam());
    {
        test::LogCapture log;
        PreferenceStore store = Reopen();
        EXPECT_FALSE(store.HasKey("MuteMusic"));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);

        store.SetInt("MuteMusic", 1);
        ASSERT_TRUE(store.Flush());
    }
    // The first capture ended with the block above, so this one counts just the warnings from
    // reading the repaired file.
    test::LogCapture log;
    EXPECT_EQ(Reopen().GetInt("MuteMusic"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Valid JSON whose top level is not an object, such as [1, 2], null or 42, counts as damaged too,
// and so does text after a complete object. The explicit length 4 keeps the leading zero byte, at
// which the string would otherwise end.
INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest,
                         ::testing::Values("", "{", R"({"MuteMusic": 1, "other_ev)", "garbage", "[1, 2]",
                                           "null", "42", std::string("\0\xff\xfe{", 4),
                                           R"({"MuteMusic": 1} trailing)",
                                           // Its pretty-printed copy would take about depth squared bytes.
                                           R"({"v": )" + std::string(100000, '[') + std::string(100000, ']') +
                                               "}"));

TEST_F(PreferenceStoreTest, AStoreThatIsALinkOrAFifoReadsAsEmptyWithoutFollowingOrWaiting) {
    const auto store = temp.Path() / PreferenceStore::DefaultFileName;
    const auto target = temp.Path() / "elsewhere.json";
    // The link's target is a valid store with the key, so following the link would make HasKey
    // true and fail the test.
    folder.WriteAllText("elsewhere.json", R"({"MuteMusic": 1})");
    for (const bool fifo : {false, true}) {
        // Removes the link itself and not its target. In the first round there is nothing to
        // remove, which is no error.
        std::filesystem::remove(store);
        // Opening a fifo for reading normally waits for a writer. None comes here, so a store that
        // waited would hang the test.
        if (fifo)
            ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0);
        else
            std::filesystem::create_symlink(target, store);
        test::LogCapture log;
        EXPECT_FALSE(Reopen().HasKey("MuteMusic")) << (fifo ? "fifo" : "link");
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << (fifo ? "fifo" : "link");
    }
    // A link that leads out of the data folder is refused as well, not fatal.
    std::filesystem::remove(store);
    std::filesystem::create_symlink("/etc/hostname", store);
    EXPECT_FALSE(Reopen().HasKey("MuteMusic"));
}

TEST_F(PreferenceStoreTest, AnUnreadableStoreReadsAsEmptyWithAWarning) {
    // A folder under the store's name cannot be read as a file whichever user runs the test, while
    // file permissions would not stop root.
    folder.CreateFolder(std::string(PreferenceStore::DefaultFileName));
    test::LogCapture log;
    EXPECT_FALSE(Reopen().HasKey("MuteMusic"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Fails at the rename and leaves the other steps of FileWriter as they are, so a flush breaks off
// before the old file is replaced.
class RefusingWriter : public FileWriter {
protected:
    void Rename(const std::filesystem::path&, const std::filesystem::path&) const override {
        throw IoError("injected: read-only storage");
    }
};

TEST_F(PreferenceStoreTest, AFailedFlushIsLoggedAndKeepsTheValuesAndTheOldFile) {
    {
        PreferenceStore store = Reopen();
        store.SetInt("MuteMusic", 1);
        ASSERT_TRUE(store.Flush());
    }
    // The file was written through the ordinary writer above; this store opens the same folder
    // with the refusing one.
    PreferenceStore store(DataFolder(temp.Path(), std::make_shared<RefusingWriter>()));
    store.SetInt("MuteMusic", 0);
    test::LogCapture log;
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // Memory keeps the new 0 while the file still holds 1. The default -1 tells a lost value from
    // a stored 0.
    EXPECT_EQ(store.GetInt("MuteMusic", -1), 0);
    EXPECT_EQ(Reopen().GetInt("MuteMusic", -1), 1);
}

TEST_F(PreferenceStoreTest, InvalidUtf8IsStoredReplacedInsteadOfFailingTheFlush) {
    PreferenceStore store = Reopen();
    // The byte FF never occurs in UTF-8. It comes back as EF BF BD, the replacement character
    // U+FFFD, and the text before it is kept.
    store.SetString("other_event", "ok\xff");
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Reopen().GetString("other_event"), "ok\xEF\xBF\xBD");
}

} // namespace
} // namespace engine
