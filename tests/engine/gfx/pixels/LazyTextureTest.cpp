/*
 * Checks textures that are given a size and a function, and call the function for their pixels
 * only when these are first needed. Pixels runs it once even when several threads ask together,
 * Release drops the result so that the next use runs it again, and a failure is logged and leaves
 * the texture transparent. MakePixelsTogether does the same work ahead of use for a list of
 * textures. ReadPngSize supplies the size from the header alone.
 */
#include "engine/gfx/MakePixelsTogether.h"
#include "engine/gfx/Texture.h"
#include "engine/io/CodecError.h"
#include "engine/io/PngCodec.h"
#include "tests/support/LogCapture.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace engine;

TEST(LazyTextureTest, DecodesOnceOnFirstUseFromAnyThread) {
    Image picture(4, 3, {10, 20, 30, 255});
    const std::vector<std::uint8_t> png = EncodePng(picture);
    ImageSize size = ReadPngSize(png);
    EXPECT_EQ(size.width, 4);
    EXPECT_EQ(size.height, 3);

    // A plain int is enough only while a single thread runs the function. Joining the readers puts
    // its increment before the final check.
    int decodes = 0;
    Texture texture(size.width, size.height, [&] {
        ++decodes;
        return DecodePng(png);
    });
    EXPECT_FALSE(texture.IsDecoded());
    EXPECT_EQ(decodes, 0);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] { EXPECT_EQ(texture.Pixels(), picture); });
    for (auto& r : readers)
        r.join();
    EXPECT_TRUE(texture.IsDecoded());
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(texture.TakeDirtyRegions().size(), 1u);
}

TEST(LazyTextureTest, ReleaseCanHandOverThePixelsAndTheTextureIsDecodedAgainWhenNextUsed) {
    const Image picture(4, 3, {10, 20, 30, 255});
    const std::vector<std::uint8_t> png = EncodePng(picture);
    // The function refers to png and runs a second time after Release, so the encoded bytes must
    // live as long as the texture.
    Texture texture(4, 3, [&] { return DecodePng(png); });
    ASSERT_EQ(texture.Pixels(), picture);
    Image freed;
    texture.Release(freed);
    EXPECT_EQ(freed, picture);
    EXPECT_FALSE(texture.IsDecoded());
    EXPECT_EQ(texture.Pixels(), picture);
}

TEST(LazyTextureTest, AFailedDecodeIsLoggedAndLeavesItTransparent) {
    engine::test::LogCapture log;
    Texture texture(2, 2, []() -> Image { throw CodecError("damaged"); });
    EXPECT_EQ(texture.Pixels().GetPixel(1, 1), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(texture.Pixels().Width(), 2);
    // Pixels was asked for twice, yet the failure is logged once.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LazyTextureTest, HeaderReadingRefusesWhatIsNoPngOrTooLarge) {
    const std::vector<std::uint8_t> garbage(40, 7);
    EXPECT_THROW(ReadPngSize(garbage), CodecError);
    std::vector<std::uint8_t> png = EncodePng(Image(2, 2));
    DecodeLimits tiny;
    tiny.maxWidth = 1;
    EXPECT_THROW(ReadPngSize(png, tiny), CodecError);
    // Twenty bytes hold the signature, the chunk's length and type and the width, but end before
    // the height.
    png.resize(20);
    EXPECT_THROW(ReadPngSize(png), CodecError);
}

TEST(LazyTextureTest, MakingTogetherMakesEachPendingTextureOnceAndOnSeveralThreads) {
    engine::test::LogCapture log;
    // The two large ones are made at the same time or not at all: each waits for the other to start.
    std::mutex mutex;
    std::condition_variable started;
    int running = 0;
    bool together = false;
    auto meetTheOther = [&] {
        std::unique_lock lock(mutex);
        ++running;
        started.notify_all();
        // Waiting gives up the mutex, so the other function can enter and raise the count. The
        // condition also covers the second to arrive, whose own notification came before its wait,
        // and the time limit keeps a missing partner from hanging the test.
        together = started.wait_for(lock, std::chrono::seconds(10), [&] { return running >= 2; });
    };
    std::atomic<int> decodes{0};
    auto lazy = [&](int side, std::uint8_t shade, bool meets) {
        // The parameters are captured by value because they are gone once lazy returns, while the
        // function runs later. The counter and meetTheOther outlive the textures and are captured
        // by reference.
        return std::make_unique<Texture>(side, side, [&, side, shade, meets] {
            if (meets)
                meetTheOther();
            ++decodes;
            return Image(side, side, {shade, shade, shade, 255});
        });
    };
    std::vector<std::unique_ptr<Texture>> textures;
    textures.push_back(lazy(64, 10, true));
    textures.push_back(lazy(48, 20, true));
    textures.push_back(lazy(3, 30, false));
    textures.push_back(std::make_unique<Texture>(2, 2, []() -> Image { throw CodecError("damaged"); }));
    textures.push_back(std::make_unique<Texture>(Image(5, 5, {40, 40, 40, 255})));
    std::vector<const TextureBase*> list;
    for (const auto& texture : textures)
        list.push_back(texture.get());
    list.push_back(textures[2].get()); // shown twice, made once

    MakePixelsTogether(list);

    EXPECT_TRUE(together);
    // The two large textures and the small one count once each, although the small one is listed
    // twice. The failing function never reaches the counter, and the last texture had its pixels
    // from the start.
    EXPECT_EQ(decodes, 3);
    // A texture whose function failed counts as decoded too.
    for (const auto& texture : textures)
        EXPECT_TRUE(texture->IsDecoded());
    EXPECT_EQ(textures[0]->Pixels().GetPixel(63, 63), (Rgba8{10, 10, 10, 255}));
    EXPECT_EQ(textures[1]->Pixels().GetPixel(0, 47), (Rgba8{20, 20, 20, 255}));
    EXPECT_EQ(textures[2]->Pixels().GetPixel(1, 1), (Rgba8{30, 30, 30, 255}));
    EXPECT_EQ(textures[3]->Pixels().GetPixel(1, 1), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    MakePixelsTogether(list);
    EXPECT_EQ(decodes, 3);
}
