/*
 * Exercises the on-disk cache of downloaded skins in a temporary data folder. A skin is stored at
 * AbTest/key/name, where the key comes from the request and the name is derived from its picture
 * address. Tests save and load through the cache, then inspect or plant files directly, which
 * shows both what it writes and how it treats content it did not write. Loading reports an
 * unusable skin as null, while saving under an unacceptable key throws.
 */
#include "services/SkinCache.h"

#include "engine/gfx/Texture.h"
#include "engine/io/DataFolder.h"
#include "engine/io/PictureCodec.h"
#include "engine/io/PngCodec.h"
#include "services/CrossPromoRequest.h"
#include "tests/support/FileContents.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

namespace fs = std::filesystem;

engine::Texture Picture(int width, int height, engine::Rgba8 colour) {
    return engine::Texture(engine::Image(width, height, colour));
}

// The files under a folder, relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& folder) {
    std::vector<std::string> names;
    // The iterator throws if the folder does not exist, so a caller's comparison cannot pass by
    // mistaking a missing folder for an empty one. Generic paths use forward slashes on every
    // platform, which keeps the expected names the same.
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            names.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

class SkinCacheTest : public ::testing::Test {
protected:
    engine::test::TempFolder temp;
    fs::path data = temp.Path() / "data";
    // The second argument is the host suffix that is cut from file names. The members build on
    // each other in order: the path needs the temporary folder, and the cache needs the path.
    SkinCache cache{std::make_shared<const engine::DataFolder>(data), ".cdn.test"};
};

TEST_F(SkinCacheTest, TheFileNameIsTheAddressWithoutSlashesColonsPngHttpsAndTheHostSuffix) {
    // In the first row "https", the colon, the slashes, ".cdn.test" and ".png" are dropped,
    // leaving "skins", "crosspromo" and "b", and one ".png" is then added. Removal applies
    // wherever the text occurs, so the last row shrinks to "x", while plain "http" stays in the
    // name.
    const struct {
        const char* url;
        const char* name;
    } table[] = {
        {"https://skins.cdn.test/crosspromo/b.png", "skinscrosspromob.png"},
        {"https://skins.cdn.test/b.jpg", "skinsb.jpg.png"},
        {"https://other.host/a.png.png", "other.hosta.png"},
        {"https://skins.cdn.test:8443/x?v=2", "skins8443x?v=2.png"},
        {"http://127.0.0.1:8080/s.png", "http127.0.0.18080s.png"},
        {"https://httpsx.cdn.test/https.png", "x.png"},
    };
    for (const auto& [url, name] : table)
        EXPECT_EQ(cache.ConvertUrlToFileName(url), name) << url;
    SkinCache withoutSuffix{std::make_shared<const engine::DataFolder>(data), ""};
    EXPECT_EQ(withoutSuffix.ConvertUrlToFileName("https://skins.cdn.test/b.png"), "skins.cdn.testb.png");
}

TEST_F(SkinCacheTest, ASavedSkinComesBackAsAPngAndANewLinkUnderTheSameKeyReplacesTheFolder) {
    const CrossPromoRequest first{"crossPromo_B", "https://skins.cdn.test/b1.png", "https://store.test/b"};
    const CrossPromoRequest second{"crossPromo_B", "https://skins.cdn.test/b2.jpg", "https://store.test/b"};
    // Before anything is saved, a request and a null request both have to give no texture.
    EXPECT_EQ(cache.LoadTexture(&first), nullptr);
    EXPECT_EQ(cache.LoadTexture(nullptr), nullptr);

    cache.SaveTexture(Picture(3, 2, {10, 20, 30, 255}), first);
    EXPECT_EQ(FilesUnder(data / "AbTest"), std::vector<std::string>{"crossPromo_B/skinsb1.png"});
    const auto loaded = cache.LoadTexture(&first);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Pixels(), engine::Image(3, 2, {10, 20, 30, 255}));
    EXPECT_EQ(cache.LoadTexture(&second), nullptr) << "another link is another file";

    // A stray file in the key's folder shows that saving replaces the folder as a whole: it has to
    // vanish together with the first skin.
    std::ofstream(data / "AbTest" / "crossPromo_B" / "left-over.txt") << "x";
    cache.SaveTexture(Picture(1, 1, {200, 0, 0, 255}), second);
    EXPECT_EQ(FilesUnder(data / "AbTest"), std::vector<std::string>{"crossPromo_B/skinsb2.jpg.png"});
    const std::vector<std::uint8_t> stored =
        engine::test::ReadFileBytes(data / "AbTest" / "crossPromo_B" / "skinsb2.jpg.png");
    // The address ends in .jpg, yet the stored bytes have to be PNG, because the cache encodes the
    // pixels itself and does not go by the address.
    EXPECT_EQ(engine::SniffPictureFormat(stored), engine::PictureFormat::Png);
    EXPECT_EQ(cache.LoadTexture(&first), nullptr);
}

TEST_F(SkinCacheTest, AHostileKeyIsNeitherReadNorWrittenAndNothingIsDeleted) {
    // Files a hostile key would reach: the data folder's own, the cache's other keys, and outside.
    fs::create_directories(data / "AbTest" / "other");
    fs::create_directories(temp.Path() / "outside");
    // Each planted file marks a place that a key could lead to if it were joined to the path
    // unchecked. Their contents are compared at the end, so overwriting is noticed as well as
    // deletion.
    const std::vector<fs::path> planted = {data / "Animals-Cat.png", data / "AbTest" / "other" / "o.png",
                                           temp.Path() / "outside" / "keep.txt"};
    for (const fs::path& file : planted)
        std::ofstream(file) << "precious";
    // The keys try parent steps, absolute paths, both kinds of separator, the empty and "." names
    // that would mean the cache folder itself, a control character and excessive length.
    const std::string hostile[] = {"../..",
                                   "..",
                                   "/abs",
                                   "a/b",
                                   "..\\..",
                                   "",
                                   ".",
                                   "tab\t",
                                   std::string(65, 'k'),
                                   (temp.Path() / "outside").string()};
    for (const std::string& key : hostile) {
        const CrossPromoRequest request{key, "https://skins.cdn.test/keep.txt", "https://store.test/"};
        EXPECT_FALSE(cache.CacheFile(request)) << key;
        EXPECT_EQ(cache.LoadTexture(&request), nullptr) << key;
        EXPECT_THROW(cache.SaveTexture(Picture(1, 1, {}), request), std::invalid_argument) << key;
    }
    for (const fs::path& file : planted)
        EXPECT_EQ(engine::test::ReadFileText(file), "precious") << file;
    // The listing also shows that no refused save left a file behind under the cache folder.
    EXPECT_EQ(FilesUnder(data / "AbTest"), std::vector<std::string>{"other/o.png"});
}

TEST_F(SkinCacheTest, ADamagedCachedFileReadsAsNoSkinSoTheNextDownloadReplacesIt) {
    const CrossPromoRequest request{"crossPromo_B", "https://skins.cdn.test/b.png", "https://store.test/"};
    const fs::path file = data / "AbTest" / "crossPromo_B" / "skinsb.png";
    fs::create_directories(file.parent_path());
    std::vector<std::uint8_t> truncated = engine::EncodePng(engine::Image(8, 8, {1, 2, 3, 255}));
    // Half the file still begins with a valid PNG signature, so recognising the format is not
    // enough: the decoding itself has to fail and be reported as no skin.
    truncated.resize(truncated.size() / 2);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(truncated.data()),
               static_cast<std::streamsize>(truncated.size()));
    EXPECT_EQ(cache.LoadTexture(&request), nullptr);

    std::ofstream(file, std::ios::trunc) << "not a picture";
    EXPECT_EQ(cache.LoadTexture(&request), nullptr);

    // This PNG is complete and well formed, so its width of 2049 pixels is the reason for refusing
    // it, not damage.
    const std::vector<std::uint8_t> tooLarge = engine::EncodePng(engine::Image(2049, 1));
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(tooLarge.data()), static_cast<std::streamsize>(tooLarge.size()));
    EXPECT_EQ(cache.LoadTexture(&request), nullptr) << "beyond the decoded size of a skin";
}

} // namespace
} // namespace tintwell
