/*
 * Follows a photographed sheet on its way to a stored page. The first tests turn a synthetic photo
 * into line art, check sample points for ink or paper and build a page from the result. The
 * importer tests then pass encoded files to PageImporter over a temporary data folder and check
 * names, stored files, removal and refusal. Both groups draw on the same generated photo, so its
 * shapes and specks decide the sample points and the region count.
 */
#include "engine/io/JpegCodec.h"
#include "engine/io/PngCodec.h"
#include "painting/pages/PageBuilder.h"
#include "painting/pages/PageImporter.h"
#include "painting/pages/PictureLineArt.h"
#include "tests/src/painting/pages/LineDrawing.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace tintwell {
namespace {

// Positions as fractions of width and height, so that they fit both the photo and the larger line
// art. On the 400 x 300 sheet they are (40, 30), (200, 261) and (360, 42), all on bare paper.
constexpr std::array<std::pair<float, float>, 3> Specks{{{0.1f, 0.1f}, {0.5f, 0.87f}, {0.9f, 0.14f}}};

// A ring and a box drawn on tinted paper under light that falls off to less than half across the
// sheet, with a few specks of dust: what a phone photo of a printed colouring sheet gives.
engine::Image PhotoOfASheet(int width = 400, int height = 300) {
    test::LineDrawing lines(width, height);
    lines.Ring(width * 0.3, height * 0.5, height * 0.3, 6);
    lines.Box(width / 2 + 20, height / 5, width - 30, height * 4 / 5, 6);
    engine::Image photo(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Falls from 1 at the left edge to about 0.45 at the right. Red on paper drops from
            // 255 to about 115 that way, while ink at the left edge is 76.
            const float light = 1.0f - 0.55f * static_cast<float>(x) / static_cast<float>(width);
            const float ink = lines.image.GetPixel(x, y).a > 0 ? 0.3f : 1.0f;
            const auto channel = [&](float paper) { return static_cast<std::uint8_t>(paper * light * ink); };
            photo.SetPixel(x, y, {channel(255), channel(238), channel(200), 255});
        }
    // Drawn after the light is applied. At 60 a speck is about as dark as the ink in good light,
    // so its 2 x 2 size is what sets it apart from a line.
    for (const auto& [x, y] : Specks)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                photo.SetPixel(static_cast<int>(x * width) + dx, static_cast<int>(y * height) + dy,
                               {60, 60, 60, 255});
    return photo;
}

bool InkAt(const LineArt& art, float fx, float fy) {
    // Both fractions must stay below 1, as 1 would point past the last column or row.
    const int x = static_cast<int>(fx * art.width), y = static_cast<int>(fy * art.height);
    return art.ink[static_cast<std::size_t>(y) * art.width + x] > 0;
}

TEST(PictureLineArtTest, APhotoUnderUnevenLightGivesItsLinesAndNothingElse) {
    // The 400 x 300 photo comes out twice as large, which is why the points below are given as
    // fractions.
    const LineArt art = PictureLineArt(PhotoOfASheet(), 800);
    EXPECT_EQ(art.width, 800);
    EXPECT_EQ(art.height, 600);
    EXPECT_TRUE(InkAt(art, 0.3f, 0.8f)) << "the ring's top, in good light";
    // The box's right side covers columns 364 to 369 of the photo, so 367 is in the middle of the
    // line.
    EXPECT_TRUE(InkAt(art, (400 - 30 - 3) / 400.0f, 0.5f)) << "the box's right side, in the shadow";
    EXPECT_FALSE(InkAt(art, 0.95f, 0.5f)) << "dim paper is paper";
    EXPECT_FALSE(InkAt(art, 0.3f, 0.5f)) << "the ring's inside";
    // The small offset moves the point inside the speck, which covers about 4 x 4 pixels at this
    // scale: x 0.1 gives column 81 of 80 to 83.
    for (const auto& [x, y] : Specks)
        EXPECT_FALSE(InkAt(art, x + 0.002f, y + 0.002f)) << "a speck at " << x << ", " << y;

    const engine::Image lines = LineArtImage(art);
    const BuiltPage page =
        BuildPage({.name = "MyPages-0001", .lines = &lines, .pixelsPerUnit = 100, .regions = {}});
    EXPECT_EQ(page.regionCount, 3) << "the outside, the ring's inside and the box's inside";
}

TEST(PictureLineArtTest, APictureWithoutLinesIsRefused) {
    for (const engine::Rgba8 fill : {engine::Rgba8{250, 248, 240, 255}, engine::Rgba8{10, 10, 10, 255}})
        EXPECT_THROW(PictureLineArt(engine::Image(300, 200, fill), 600), PageBuildError);
}

// A PNG whose header claims `width` x `height`: enough for a decoder to refuse it unread.
std::vector<std::uint8_t> PngHeaderOfSize(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png = engine::EncodePng(engine::Image(1, 1));
    // Writes four bytes with the highest first, as PNG stores its numbers: 8000 becomes 00 00 1F
    // 40.
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // Worked out after both sizes are in place, because it covers them. With a matching checksum
    // the claimed size is the only thing left to object to in the header.
    std::uint32_t crc = 0xffffffffu; // over the chunk type and data: bytes 12 to 28
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

class PageImporterTest : public ::testing::Test {
protected:
    std::vector<std::string> Files() const {
        std::vector<std::string> all;
        for (const char* pattern : {"imported/pages/*", "imported/originals/*"})
            for (std::string& name : data.ListFiles(pattern))
                all.push_back(std::move(name));
        return all;
    }

    // Each of these three is built from the one before it, so their order of declaration matters.
    engine::test::TempFolder temp;
    engine::DataFolder data{temp.Path()};
    PageImporter importer{data};
};

TEST_F(PageImporterTest, APhotoBecomesAStoredPageBesideItsOriginalAndCanBeRemoved) {
    const std::vector<std::uint8_t> jpeg = engine::EncodeJpeg(PhotoOfASheet(), 90);
    EXPECT_EQ(importer.Import(jpeg), "MyPages-0001");
    EXPECT_EQ(importer.Import(engine::EncodePng(PhotoOfASheet(300, 400))), "MyPages-0002");
    EXPECT_EQ(importer.Names(), (std::vector<std::string>{"MyPages-0001", "MyPages-0002"}));
    // Import receives bytes and no file name, so the endings .jpg and .png of the originals follow
    // from the content.
    EXPECT_EQ(Files(), (std::vector<std::string>{
                           "imported/pages/MyPages-0001.json", "imported/pages/MyPages-0001.png",
                           "imported/pages/MyPages-0002.json", "imported/pages/MyPages-0002.png",
                           "imported/originals/MyPages-0001.jpg", "imported/originals/MyPages-0002.png"}));
    EXPECT_EQ(data.ReadAllBytes("imported/originals/MyPages-0001.jpg"), jpeg);
    const std::string artwork = data.ReadAllText("imported/pages/MyPages-0001.json");
    EXPECT_NE(artwork.find(R"("sheet": "pages/MyPages-0001.png")"), std::string::npos);

    // Files of the kind a painted page leaves in the data folder's root, tied to it by name alone.
    // The test looks only at whether they are gone.
    data.WriteAllText("MyPages-0001.png", "painting");
    data.WriteAllText("MyPages-0001.jpg", "thumbnail");
    data.WriteAllText("MyPages-0001.replay", "recording");
    EXPECT_TRUE(importer.Remove("MyPages-0001"));
    EXPECT_FALSE(data.Exists("MyPages-0001.png")) << "the painting goes with its page";
    EXPECT_FALSE(data.Exists("MyPages-0001.jpg"));
    EXPECT_FALSE(data.Exists("MyPages-0001.replay"));
    EXPECT_FALSE(importer.Remove("MyPages-0001"));
    // A name that leads out of the folder is turned down like an unknown one.
    EXPECT_FALSE(importer.Remove("../preferences"));
    data.WriteAllText("Animals-Cat.png", "painting");
    EXPECT_FALSE(importer.Remove("Animals-Cat"));
    EXPECT_TRUE(data.Exists("Animals-Cat.png")) << "a shipped page's painting is not the importer's";
    EXPECT_EQ(importer.Names(), (std::vector<std::string>{"MyPages-0002"}));
    // Number 1 is free again by now, but numbering goes on after 2 and does not fill the gap.
    EXPECT_EQ(importer.Import(jpeg), "MyPages-0003") << "a removed page's name is not given again";
}

TEST_F(PageImporterTest, WhatCannotBecomeAPageIsRefusedWithOneLineAndTouchesNothing) {
    // A page is stored first, so that a refused import that removed or added files would show in
    // the list.
    importer.Import(engine::EncodePng(PhotoOfASheet()));
    const std::vector<std::string> before = Files();
    const std::string text = "not a picture at all";
    const std::vector<std::vector<std::uint8_t>> refused = {
        {text.begin(), text.end()},
        PngHeaderOfSize(8000, 6000), // 48 megapixels
        engine::EncodePng(engine::Image(300, 200, {255, 255, 255, 255})),
        std::vector<std::uint8_t>(PageImporter::MaxFileBytes + 1, 0xff),
    };
    for (const auto& file : refused) {
        try {
            importer.Import(file);
            // Reached only if the import went through. An exception of another type is not caught
            // here and fails the test too.
            ADD_FAILURE() << "imported a file of " << file.size() << " bytes";
        } catch (const PageBuildError& error) {
            EXPECT_EQ(std::string(error.what()).find('\n'), std::string::npos);
        }
        EXPECT_EQ(Files(), before);
    }
}

} // namespace
} // namespace tintwell
