/*
 * Pins down how DataFolder maps names to files below one root and what its operations do with
 * them. The fixture puts the root inside a temporary folder, so tests can plant files beside it
 * and check that no name or symbolic link leads there. Names that are refused throw PathError,
 * while trouble with the files themselves, such as a missing file or a folder in place of one,
 * throws IoError. Files outside the root are written and read without DataFolder, which keeps
 * those checks independent of the code under test.
 */
#include "engine/io/DataFolder.h"

#include "engine/io/IoError.h"
#include "engine/io/PathError.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

void WriteOutside(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Every entry under a folder, hidden ones included, so that a leftover temporary file shows.
std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> names;
    // Folders are listed as well as files, with paths relative to the start, such as "AbTest/key".
    // Links to directories are listed but not entered.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(fs::relative(entry.path(), folder).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class DataFolderTest : public ::testing::Test {
protected:
    test::TempFolder temp;
    // The "data" folder does not exist yet; the constructor creates it. Keeping it one level below
    // the temporary folder leaves room for files outside the root.
    DataFolder folder{temp.Path() / "data"};
};

TEST_F(DataFolderTest, CreatesAMissingFolderWithItsParents) {
    const DataFolder nested(temp.Path() / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(temp.Path() / "a" / "b" / "c"));
    // The root is kept in canonical form, so the expected path needs the same treatment: the
    // temporary folder may itself be reached through a link.
    EXPECT_EQ(nested.Root(), fs::canonical(temp.Path() / "a" / "b" / "c"));
}

TEST_F(DataFolderTest, RefusesARootThatIsAFile) {
    WriteOutside(temp.Path() / "plain", "x");
    EXPECT_THROW(DataFolder(temp.Path() / "plain"), IoError);
}

TEST_F(DataFolderTest, WritesReadsAndReplacesWholeFiles) {
    // Zero, line feed, carriage return and 255 are bytes that text conversion or zero-terminated
    // strings would damage.
    const std::vector<std::uint8_t> binary = {0, 255, 10, 13, 0, 7};
    folder.WriteAllBytes("drawing.png", binary);
    EXPECT_EQ(folder.ReadAllBytes("drawing.png"), binary);

    folder.WriteAllText("drawing.png", "shorter");
    EXPECT_EQ(folder.ReadAllText("drawing.png"), "shorter");

    folder.WriteAllBytes("empty", {});
    EXPECT_TRUE(folder.Exists("empty"));
    EXPECT_THAT(folder.ReadAllBytes("empty"), IsEmpty());
    EXPECT_THAT(Entries(folder.Root()), ElementsAre("drawing.png", "empty"));
}

TEST_F(DataFolderTest, ReadingAMissingFileSaysSo) {
    try {
        folder.ReadAllBytes("nothing.png");
        FAIL() << "a missing file was read";
    } catch (const IoError& error) {
        // The code lets a caller tell a missing file from other failures without parsing the
        // message.
        EXPECT_EQ(error.Code(), std::errc::no_such_file_or_directory);
        EXPECT_THAT(error.what(), ::testing::HasSubstr("nothing.png"));
    }
    EXPECT_THROW(folder.ReadAllBytes("sub"), IoError) << "a missing sub-folder";
    folder.CreateFolder("sub");
    EXPECT_THROW(folder.ReadAllBytes("sub"), IoError) << "a folder is not a file";
}

TEST_F(DataFolderTest, DeletesOneFileAndReportsWhetherItWasThere) {
    // One name is the beginning of the other up to the extension, so a loose match would delete
    // both.
    folder.WriteAllText("cat-1.png", "a");
    folder.WriteAllText("cat-10.png", "b");
    EXPECT_TRUE(folder.Delete("cat-1.png"));
    EXPECT_FALSE(folder.Delete("cat-1.png"));
    EXPECT_FALSE(folder.Exists("cat-1.png"));
    EXPECT_TRUE(folder.Exists("cat-10.png"));
    folder.CreateFolder("skins");
    EXPECT_THROW(folder.Delete("skins"), IoError);
}

TEST_F(DataFolderTest, ListsMatchingFilesOfOneFolderSorted) {
    // The names probe one rule each: dot files stay out of plain patterns, "apng" shows that the
    // dot in "*.png" is literal, and the folder "folder.png" must not be listed although its name
    // matches.
    for (const char* name : {"b.png", "a.png", "c.jpg", ".hidden.png", ".a.png.tmp-x1Yz9Q", "apng"}) {
        folder.WriteAllText(name, "x");
    }
    folder.CreateFolder("folder.png");
    folder.CreateFolder("skins");
    folder.WriteAllText("skins/d.png", "x");

    EXPECT_THAT(folder.ListFiles("*.png"), ElementsAre("a.png", "b.png"));
    EXPECT_THAT(folder.ListFiles("*"), ElementsAre("a.png", "apng", "b.png", "c.jpg"));
    EXPECT_THAT(folder.ListFiles("?.*"), ElementsAre("a.png", "b.png", "c.jpg"));
    EXPECT_THAT(folder.ListFiles("[ab].png"), ElementsAre("a.png", "b.png"));
    // A pattern that itself starts with a dot does reach hidden files. The temporary name still
    // fails, as it does not end in ".png".
    EXPECT_THAT(folder.ListFiles(".*.png"), ElementsAre(".hidden.png"));
    // Results keep the sub-folder, so they can be passed straight back as names to the other
    // methods.
    EXPECT_THAT(folder.ListFiles("skins/*.png"), ElementsAre("skins/d.png"));
    // A missing folder just holds no matches, whereas a pattern without a file part, or one that
    // climbs out, is a wrong name.
    EXPECT_THAT(folder.ListFiles("missing/*.png"), IsEmpty());
    EXPECT_THROW(folder.ListFiles("skins/"), PathError);
    EXPECT_THROW(folder.ListFiles("../*"), PathError);
}

TEST_F(DataFolderTest, CreatesAndDeletesFoldersWithTheirContents) {
    folder.CreateFolder("skins/cache");
    // Creating a folder that exists is no error, so callers need not check first.
    folder.CreateFolder("skins/cache");
    folder.WriteAllText("skins/cache/a.png", "x");
    folder.WriteAllText("skins/b.png", "x");
    folder.WriteAllText("keep.png", "x");

    EXPECT_TRUE(folder.DeleteFolder("skins"));
    EXPECT_FALSE(folder.DeleteFolder("skins"));
    EXPECT_THAT(Entries(folder.Root()), ElementsAre("keep.png"));
    EXPECT_THROW(folder.DeleteFolder("keep.png"), IoError);
    EXPECT_THROW(folder.CreateFolder("keep.png"), IoError);
}

class NameConfinementTest : public DataFolderTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(NameConfinementTest, IsRefusedBeforeAnyFileIsTouched) {
    const std::string& name = GetParam();
    WriteOutside(temp.Path() / "outside.png", "precious");
    // Each method that takes a name has to refuse it by itself; a check in Resolve alone would not
    // show that the others use it.
    EXPECT_THROW(folder.Resolve(name), PathError);
    EXPECT_THROW(folder.WriteAllText(name, "x"), PathError);
    EXPECT_THROW(folder.ReadAllBytes(name), PathError);
    EXPECT_THROW(folder.Exists(name), PathError);
    EXPECT_THROW(folder.Delete(name), PathError);
    EXPECT_THROW(folder.DeleteFolder(name), PathError);
    EXPECT_THROW(folder.CreateFolder(name), PathError);
    EXPECT_EQ(test::ReadFileText(temp.Path() / "outside.png"), "precious");
    EXPECT_TRUE(fs::exists(folder.Root()));
    // The listing is recursive, so it also proves that nothing was created inside "data".
    EXPECT_THAT(Entries(temp.Path()), ElementsAre("data", "outside.png"));
}

// "a/.." and "sub/../x.png" never leave the root and are refused all the same: any ".." part is
// enough. The empty name, "." and "./" mean the root itself, which DeleteFolder would otherwise
// wipe. The last name needs its explicit length of 20, or the string would end at the zero byte
// and be a plain "x".
INSTANTIATE_TEST_SUITE_P(Names, NameConfinementTest,
                         ::testing::Values("../outside.png", "a/../../outside.png", "..", "a/..",
                                           "sub/../x.png", "/etc/passwd",
                                           (fs::path("/") / "tmp" / "outside.png").string(), "", ".", "./",
                                           std::string("x\0/../../outside.png", 20)));

TEST_F(DataFolderTest, PlainNamesResolveInsideTheFolder) {
    EXPECT_EQ(folder.Resolve("animals-cat.png"), folder.Root() / "animals-cat.png");
    EXPECT_EQ(folder.Resolve("./animals-cat.png"), folder.Root() / "animals-cat.png");
    EXPECT_EQ(folder.Resolve("skins/a b.png"), folder.Root() / "skins" / "a b.png");
    EXPECT_EQ(folder.Resolve("skins/"), folder.Root() / "skins");
    // Only a part that is exactly ".." climbs; a file name may begin with dots.
    EXPECT_EQ(folder.Resolve("...png"), folder.Root() / "...png");
}

TEST_F(DataFolderTest, SymbolicLinksLeadingOutsideAreRefused) {
    fs::create_directory(temp.Path() / "elsewhere");
    WriteOutside(temp.Path() / "elsewhere" / "secret.txt", "precious");
    fs::create_directory_symlink(temp.Path() / "elsewhere", folder.Root() / "escape");
    fs::create_symlink(temp.Path() / "elsewhere" / "secret.txt", folder.Root() / "secret.txt");

    // These names contain nothing suspicious, so only following the links on disk reveals that
    // they lead outside.
    EXPECT_THROW(folder.WriteAllText("escape/new.txt", "x"), PathError);
    EXPECT_THROW(folder.ReadAllText("escape/secret.txt"), PathError);
    EXPECT_THROW(folder.ReadAllText("secret.txt"), PathError);
    EXPECT_THROW(folder.WriteAllText("secret.txt", "x"), PathError);
    EXPECT_THROW(folder.DeleteFolder("escape"), PathError);
    EXPECT_THROW(folder.ListFiles("escape/*"), PathError);

    EXPECT_EQ(test::ReadFileText(temp.Path() / "elsewhere" / "secret.txt"), "precious");
    // Shows that "new.txt" was not created through the link and that deleting "escape" did not
    // empty the folder behind it.
    EXPECT_THAT(Entries(temp.Path() / "elsewhere"), ElementsAre("secret.txt"));
}

TEST_F(DataFolderTest, SymbolicLinksStayingInsideAreFollowed) {
    folder.CreateFolder("real");
    folder.WriteAllText("real/a.txt", "inside");
    fs::create_directory_symlink(folder.Root() / "real", folder.Root() / "alias");
    EXPECT_EQ(folder.ReadAllText("alias/a.txt"), "inside");
}

TEST_F(DataFolderTest, ReadsOnlyRegularFilesWithinTheCapAndNeverWaitsOnAFifo) {
    folder.WriteAllText("real.txt", "inside");
    // The link stays inside the root, yet reading it is refused because the file itself is a link;
    // a linked folder on the way, as in the test before, is followed.
    fs::create_symlink(folder.Root() / "real.txt", folder.Root() / "link.txt");
    // Opening a pipe for reading normally blocks until someone opens it for writing, so a reader
    // without a check would hang here.
    ASSERT_EQ(::mkfifo((folder.Root() / "pipe.json").c_str(), 0600), 0);

    // The cap is inclusive: "inside" has 6 bytes, so 6 lets it through and 5 does not.
    EXPECT_EQ(folder.ReadAllText("real.txt", 6), "inside");
    EXPECT_THROW(folder.ReadAllText("real.txt", 5), IoError);
    for (const char* name : {"link.txt", "pipe.json"})
        try {
            folder.ReadAllBytes(name);
            ADD_FAILURE() << name << " was read";
        } catch (const IoError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(name));
        }
}

TEST_F(DataFolderTest, SweepingRemovesOnlyWhatKilledWritesLeftBehind) {
    folder.CreateFolder("AbTest/key");
    for (const char* name : {".Animals-Cat.png.tmp-a1B2c3", "AbTest/key/.skin.png.tmp-XyZ123",
                             "Animals-Cat.png", ".hidden", ".x.tmp-short", "notes.tmp-abcdef"})
        folder.WriteAllText(name, "x");
    // The two swept names have a leading dot and six characters after ".tmp-", one of them in a
    // nested folder. ".x.tmp-short" has only five and "notes.tmp-abcdef" lacks the dot, so both
    // stay, as does the emptied folder "AbTest/key".
    EXPECT_EQ(folder.SweepUnfinishedWrites(), 2);
    EXPECT_THAT(Entries(folder.Root()), ElementsAre(".hidden", ".x.tmp-short", "AbTest", "AbTest/key",
                                                    "Animals-Cat.png", "notes.tmp-abcdef"));
}

} // namespace
} // namespace engine
