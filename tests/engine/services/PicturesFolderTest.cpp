/*
 * Checks how the user's pictures folder is found: a program is asked, and without a usable answer
 * the result is Pictures in the home folder. Each query carries its own home and environment, so
 * the settings of the user running the tests play no part.
 */
#include "engine/services/PicturesFolder.h"

#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// xdg-user-dir itself, reading the user-dirs.dirs of a home of the test's own.
class PicturesFolderTest : public ::testing::Test {
protected:
    PicturesFolderQuery Query(std::string program = "xdg-user-dir") const {
        PicturesFolderQuery query;
        query.program = std::move(program);
        query.home = home.Path();
        query.environment = std::vector<std::string>{"HOME=" + home.Path().string(),
                                                     "XDG_CONFIG_HOME=" + (home.Path() / ".config").string(),
                                                     "PATH=/usr/local/bin:/usr/bin:/bin"};
        return query;
    }
    // Opening the file truncates it, so each call replaces the previous setting; an empty line
    // leaves none.
    void SetPictures(const std::string& line) const {
        fs::create_directories(home.Path() / ".config");
        std::ofstream(home.Path() / ".config" / "user-dirs.dirs") << line << "\n";
    }

    test::TempFolder home;
};

TEST_F(PicturesFolderTest, TheFolderTheDesktopNamesIsTaken) {
    SetPictures(R"(XDG_PICTURES_DIR="$HOME/Bilder")");
    EXPECT_EQ(PicturesFolder(Query()), home.Path() / "Bilder");
}

TEST_F(PicturesFolderTest, WithoutAnAnswerItIsPicturesInTheHomeFolder) {
    struct Case {
        const char* what;
        std::string program;
        std::string userDirs;
    };
    // `false` exits with a failure, while `echo` succeeds but prints its own arguments, so exit
    // code and answer are each put to the test.
    const Case cases[] = {
        {"no pictures folder set: the home folder itself is the answer", "xdg-user-dir", ""},
        {"a program that is not there", "tintwell-no-such-program", ""},
        {"a program that fails", "false", ""},
        {"an answer that is not an absolute path", "echo", ""},
    };
    for (const Case& c : cases) {
        SetPictures(c.userDirs);
        EXPECT_EQ(PicturesFolder(Query(c.program)), home.Path() / "Pictures") << c.what;
    }
    // The environment still names an absolute HOME. The query's own `home` is what is relative,
    // and it is refused instead of being used for the fallback.
    PicturesFolderQuery homeless = Query();
    homeless.home = fs::path("relative");
    EXPECT_THROW(PicturesFolder(homeless), std::runtime_error);
}

} // namespace
} // namespace engine
