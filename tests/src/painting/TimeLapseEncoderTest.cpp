/*
 * Encodes a small time-lapse of a one-part page, decodes the resulting GIF and checks its size,
 * timing and colours. The page starts plain grey and ends with its left half red, so a single row
 * of pixels tells the two frames apart.
 */
#include "painting/timelapse/TimeLapseEncoder.h"

#include "engine/core/Scene.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "tests/support/GifFrames.h"

#include <gtest/gtest.h>

namespace tintwell::test {
namespace {

// A page of one part, 1300 x 700 sheet pixels: a time-lapse of it is scaled to 640 on its long side.
TEST(TimeLapseEncoderTest, ALargePageIsScaledToFitAndEndsOnTheFinishedPage) {
    constexpr int W = 1300, H = 700;
    engine::Scene scene;
    const engine::Image blank(W, H, {200, 200, 200, 255});
    engine::Image finished = blank;
    // Columns 0 to 649 turn red; scaled to 640 wide, the border falls at x = 320.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W / 2; ++x)
            finished.SetPixel(x, y, {220, 20, 30, 255});
    auto sheet = std::make_shared<engine::Texture>(blank);
    engine::Object* page = scene.CreateObject("Plain-Page");
    scene.CreateObject("Region01", page)->AddComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(sheet, {0, 0, W, H}, {0.5f, 0.5f}, 100);

    TimeLapseEncoder encoder(PagePicture::Of(*page), blank, finished, {engine::Color{0.2f, 0.8f, 0.2f, 1}},
                             10);
    EXPECT_EQ(encoder.Width(), 640);
    // 700 * 640 / 1300 = 344.6, rounded to 345.
    EXPECT_EQ(encoder.Height(), 345);
    EXPECT_EQ(encoder.FinishedPage(), finished) << "the finished page at full size, for the PNG";
    encoder.AddFrame(engine::RenderTexture(finished), 10);
    encoder.LengthenLastFrame(200);
    const engine::test::DecodedGif gif = engine::test::DecodeGif(encoder.Finish());

    ASSERT_EQ(gif.width, 640);
    ASSERT_EQ(gif.height, 345);
    // One AddFrame gives two frames, as the encoder opens with the blank page itself.
    ASSERT_EQ(gif.frames.size(), 2u);
    // 10 for the opening frame, then 10 + 200 for the lengthened last one.
    EXPECT_EQ(gif.Centiseconds(), 220);
    EXPECT_EQ(gif.frames[0].picture.GetPixel(100, 100), (engine::Rgba8{200, 200, 200, 255}));
    // 100 and 540 lie well to either side of the border at 320, away from any blending.
    for (const auto& [x, want] :
         {std::pair{100, engine::Rgba8{220, 20, 30, 255}}, std::pair{540, engine::Rgba8{200, 200, 200, 255}}})
        EXPECT_EQ(gif.frames[1].picture.GetPixel(x, 170), want) << x;
}

} // namespace
} // namespace tintwell::test
