/*
 * Imports a drawn page, loads the resulting template and checks that the picture put together from
 * its parts is upright, not mirrored and within a size limit. The drawing has a single box in one
 * quarter, so counting dark pixels per quarter tells where the box ended up. DarkIn counts rows
 * from the top, while the image's own rows start at the bottom.
 */
#include "screens/PagePictureTexture.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/io/PngCodec.h"
#include "painting/pages/PageImporter.h"
#include "painting/timelapse/PagePicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

// Dark pixels in the quarter of `image` at column `qx`, row `qy` (0 or 1; row 0 at the top).
int DarkIn(const engine::Image& image, int qx, int qy) {
    int dark = 0;
    const int w = image.Width() / 2, h = image.Height() / 2;
    for (int y = qy * h; y < (qy + 1) * h; ++y)
        for (int x = qx * w; x < (qx + 1) * w; ++x) {
            // Turns the row round: in an image 300 high, y 0 reads row 299.
            const engine::Rgba8 p = image.GetPixel(x, image.Height() - 1 - y);
            // Counts pixels that are more than half opaque with a red below 100, so the box's 20
            // counts and the paper's 250 does not.
            dark += p.a > 128 && p.r < 100 ? 1 : 0;
        }
    return dark;
}

// A box in the picture's top-left quarter and nothing else: a picture turned or mirrored shows.
TEST(PagePictureTextureTest, APageIsDrawnFromItsPartsTheRightWayUpAndSmall) {
    constexpr int Width = 400, Height = 300;
    engine::Image drawing(Width, Height, {250, 250, 250, 255});
    // The box is 120 by 90 with walls 8 thick, well inside the 200 by 150 quarter. Its outline
    // covers 120 * 90 - 104 * 74 = 3104 pixels, so the 1000 asked for below leaves room for
    // scaling.
    for (int y = 30; y < 120; ++y) // from the top
        for (int x = 40; x < 160; ++x)
            if (x < 48 || x >= 152 || y < 38 || y >= 112)
                drawing.SetPixel(x, Height - 1 - y, {20, 20, 20, 255});
    engine::test::TempFolder temp;
    const PageImporter importer{engine::DataFolder(temp.Path())};
    const std::string name = importer.Import(engine::EncodePng(drawing));

    engine::Scene scene;
    AssetFolder assets(temp.Path() / PageImporter::Folder);
    const ArtworkTemplate page = LoadArtworkTemplate(assets, scene, "pages/" + name + ".json");
    const PagePicture picture = PagePicture::Of(*page.root);
    const engine::Image whole = DrawPagePicture(picture, *page.sheet, 4096);
    EXPECT_NEAR(static_cast<double>(whole.Width()) / whole.Height(), 4.0 / 3.0, 0.02);
    EXPECT_GT(DarkIn(whole, 0, 0), 1000) << "the box, top left";
    for (const auto& [qx, qy] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}})
        EXPECT_EQ(DarkIn(whole, qx, qy), 0) << "quarter " << qx << ", " << qy;

    const engine::Image small = DrawPagePicture(picture, *page.sheet, 100);
    EXPECT_LE(small.Height(), 100);
    EXPECT_GT(DarkIn(small, 0, 0), 0);
    EXPECT_EQ(DarkIn(small, 1, 1), 0);
}

} // namespace
} // namespace tintwell
