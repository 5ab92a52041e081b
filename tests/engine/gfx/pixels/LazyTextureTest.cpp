#include "engine/gfx/Texture.h"
#include "engine/io/CodecError.h"
#include "engine/io/PngCodec.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace engine;

TEST(LazyTextureTest, DecodesOnceOnFirstUseFromAnyThread) {
    Image picture(4, 3, {10, 20, 30, 255});
    const std::vector<std::uint8_t> png = EncodePng(picture);
    ImageSize size = ReadPngSize(png);
    EXPECT_EQ(size.width, 4);
    EXPECT_EQ(size.height, 3);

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

TEST(LazyTextureTest, AFailedDecodeIsLoggedAndLeavesItTransparent) {
    engine::test::LogCapture log;
    Texture texture(2, 2, []() -> Image { throw CodecError("damaged"); });
    EXPECT_EQ(texture.Pixels().GetPixel(1, 1), (Rgba8{0, 0, 0, 0}));
    EXPECT_EQ(texture.Pixels().Width(), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(LazyTextureTest, HeaderReadingRefusesWhatIsNoPngOrTooLarge) {
    const std::vector<std::uint8_t> garbage(40, 7);
    EXPECT_THROW(ReadPngSize(garbage), CodecError);
    std::vector<std::uint8_t> png = EncodePng(Image(2, 2));
    DecodeLimits tiny;
    tiny.maxWidth = 1;
    EXPECT_THROW(ReadPngSize(png, tiny), CodecError);
    png.resize(20);
    EXPECT_THROW(ReadPngSize(png), CodecError);
}
