/*
 * Loads the real assets folder and checks what the code and the artwork have to agree on: orders,
 * names, pixel layout, seamless textures, and that each file in it is used. One load is shared by
 * the suite and kept read-only, so tests do not depend on each other's order. Tests that load more
 * themselves do so into a scene of their own. Several loops also check a minimum count, because a
 * loop over nothing would otherwise pass.
 */
#include "data/ShippedAssets.h"

#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/ColorsAssetLoader.h"
#include "data/PaintBrushAssetLoader.h"
#include "engine/core/Scene.h"
#include "engine/gfx/ShaderRegistry.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "painting/BrushBase.h"
#include "painting/PaintingShaders.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace tintwell {
namespace {

// TINTWELL_ASSETS_DIR is a macro set by the build, so the tests do not depend on the working
// directory.
const std::filesystem::path AssetsRoot = TINTWELL_ASSETS_DIR;

// Reads a file without the loaders, so their results can be compared with what is written there. A
// file that cannot be opened reads as empty, and parse then throws.
nlohmann::json ReadRaw(const std::string& path) {
    std::ifstream in(AssetsRoot / path);
    return nlohmann::json::parse(in);
}

std::string Lower(std::string text) {
    return DrawingsDB::ToLowerInvariant(std::move(text));
}

// The shipped assets are loaded once for the whole suite: they are read-only.
class ShippedAssetsTest : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite. The shaders and the templates
    // node have to be there before Load, which is given both.
    static void SetUpTestSuite() {
        shared = new Shared;
        PaintingShaders::Register(shared->shaders);
        shared->templates = shared->scene.CreateObject("Templates");
        shared->assets =
            ShippedAssets::Load(shared->folder, shared->scene, shared->templates, shared->shaders);
    }
    // The pointer is reset so that the suite can be set up again in the same process, as happens
    // when tests are repeated.
    static void TearDownTestSuite() {
        delete shared;
        shared = nullptr;
    }

    // The order decides the teardown: members are destroyed last to first, so the assets go before
    // the scene, the shaders and the folder they were loaded with.
    struct Shared {
        AssetFolder folder{AssetsRoot};
        engine::ShaderRegistry shaders;
        engine::Scene scene;
        engine::Object* templates = nullptr;
        ShippedAssets assets;
    };
    static Shared* shared;
    // Bound anew for each test object, which is built after SetUpTestSuite has run; before that,
    // shared is null and must not be followed.
    const ShippedAssets& assets = shared->assets;
};

ShippedAssetsTest::Shared* ShippedAssetsTest::shared = nullptr;

// Two sources have to agree: the category list, and the order in which keys first appear in the
// catalogue of drawings. Moving a page to the front of the catalogue can therefore break this test
// even though categories.json is unchanged.
TEST_F(ShippedAssetsTest, TheCategoriesComeInCarouselOrder) {
    std::vector<std::string> keys;
    for (const CategoryDescriptor& category : assets.categories)
        keys.push_back(category.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"Animals", "Vehicles", "Food", "Nature", "Fantasy", "Space",
                                              "Ocean", "Toys"}));
    EXPECT_EQ(assets.drawings.CategoryKeys(), keys);
    EXPECT_GE(assets.drawings.allDrawings.size(), 120u);
}

// A streamed clip has a Stream and no samples in memory, while its length is known all the same. A
// brush without a sound is passed over, but the palette has seven brushes and at least seven
// sounds are wanted, so none may be silent.
TEST_F(ShippedAssetsTest, EveryCategorysMusicAndEveryBrushSoundIsStreamedSoThatStartingDecodesNone) {
    for (const CategoryDescriptor& category : assets.categories) {
        SCOPED_TRACE(category.key);
        ASSERT_NE(category.music, nullptr);
        EXPECT_NE(category.music->Stream(), nullptr);
        EXPECT_TRUE(category.music->Samples().empty());
        EXPECT_GT(category.music->Length(), 20.0f);
    }
    int sounds = 0;
    for (const auto& brush : assets.brushes->brushesDescriptors)
        if (const auto& sound = brush->brushAsset->brushSound) {
            SCOPED_TRACE(brush->brushName);
            ++sounds;
            EXPECT_NE(sound->Stream(), nullptr);
            EXPECT_GT(sound->Length(), 0.5f);
        }
    EXPECT_GE(sounds, 7);
}

// GetDrawingItems takes a page whose name contains the key anywhere, whereas `own` takes those
// that start with the key and a hyphen. The two differ as soon as a key turns up in another
// category's page: a page called Vehicles-Spaceship would also be collected for Space.
TEST_F(ShippedAssetsTest, EachCategoryCollectsExactlyItsOwnPages) {
    for (const CategoryDescriptor& category : assets.categories) {
        std::vector<std::string> collected, own;
        for (const DrawingItem& item : assets.drawings.GetDrawingItems(category.key))
            collected.push_back(item.Name());
        // rfind with position 0 can match only at the start, which makes it a test for the prefix.
        for (const DrawingItem& item : assets.drawings.allDrawings)
            if (item.Name().rfind(category.key + "-", 0) == 0)
                own.push_back(item.Name());
        EXPECT_EQ(collected, own) << category.key;
        EXPECT_GE(own.size(), 8u) << category.key;
        // A category's displayOrder has to equal the index its key gets from the pages, in the
        // key's own case and in lower case.
        EXPECT_EQ(assets.drawings.GetCategoryIndex(category.key), category.displayOrder) << category.key;
        EXPECT_EQ(assets.drawings.GetCategoryIndex(Lower(category.key)), category.displayOrder)
            << category.key;
    }
}

// Comparing the sets catches both faults at once: a page without a tile, and a tile left over from
// a page that was renamed or removed. A tile is matched by its file name without the extension.
TEST_F(ShippedAssetsTest, EveryPageHasItsTilePictureAndNoTileOutlivesItsPage) {
    std::set<std::string> pages, tiles;
    for (const DrawingItem& item : assets.drawings.allDrawings)
        pages.insert(item.Name());
    for (const auto& entry : std::filesystem::directory_iterator(AssetsRoot / "tiles"))
        tiles.insert(entry.path().stem().string());
    EXPECT_EQ(tiles, pages) << "re-run the pipeline's tiles stage after the pages stage";
}

TEST_F(ShippedAssetsTest, TheBrushesComeInPaletteOrderWithOneDefault) {
    std::vector<std::string> names;
    int defaults = 0;
    for (const auto& descriptor : assets.brushes->brushesDescriptors) {
        names.push_back(descriptor->brushName);
        // The flag counts as 0 or 1, so the sum is the number of defaults.
        defaults += descriptor->isDefault;
        EXPECT_NE(descriptor->brushIcon, nullptr);
        EXPECT_EQ(descriptor->brushAsset->drawShader->Name(), "Tintwell/BrushDraw");
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"Crayon", "Marker", "Paint", "Spray", "Fill", "Glitter", "Pattern"}));
    EXPECT_EQ(defaults, 1);
    EXPECT_TRUE(assets.brushes->brushesDescriptors[0]->isDefault);

    // Positions follow the names checked above: 0 is Crayon, 4 is Fill and 5 is Glitter. A change
    // of the palette's order has to be carried over to these numbers.
    const auto asset = [&](int i) { return assets.brushes->brushesDescriptors[i]->brushAsset; };
    // The pointers are compared, so two sets with equal colours would not pass.
    EXPECT_EQ(asset(0)->colorsAsset, asset(4)->colorsAsset) << "the crayon box is one set";
    EXPECT_EQ(asset(0)->GetAllColors().size(), 24u);
    EXPECT_TRUE(asset(5)->shouldRevealTexture);
    for (const auto& color : asset(5)->GetAllColors())
        EXPECT_NE(color->texture, nullptr);
}

// The mean difference of the colours of two rows (or columns) of a picture, 0..255.
double RowStep(const engine::Image& image, bool columns, int a, int b) {
    // The loop runs along the row or column, so two columns are compared over the picture's height
    // and two rows over its width.
    const int length = columns ? image.Height() : image.Width();
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const engine::Rgba8 p = columns ? image.GetPixel(a, i) : image.GetPixel(i, a);
        const engine::Rgba8 q = columns ? image.GetPixel(b, i) : image.GetPixel(i, b);
        sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
    }
    // Divides by four channels for each pixel. If one channel differs by 8 along the whole row and
    // the others match, the result is 8 / 4 = 2.
    return sum / (4.0 * length);
}

// A revealed texture is tiled over the page: where one tile meets the next, the step from its last
// row to its first is no larger than the steps between neighbouring rows inside it.
TEST_F(ShippedAssetsTest, EveryRevealTextureTilesWithoutASeam) {
    int checked = 0;
    for (const auto& descriptor : assets.brushes->brushesDescriptors) {
        const auto& asset = descriptor->brushAsset;
        if (!asset->shouldRevealTexture)
            continue;
        for (const auto& colour : asset->GetAllColors()) {
            ASSERT_NE(colour->texture, nullptr);
            const engine::Image& tile = colour->texture->Pixels();
            for (const bool columns : {false, true}) {
                // With 64 rows, last is 63: the loop compares 0 with 1 up to 62 with 63, and the
                // seam is 63 against 0.
                const int last = (columns ? tile.Width() : tile.Height()) - 1;
                double inside = 0;
                for (int i = 0; i < last; ++i)
                    inside = std::max(inside, RowStep(tile, columns, i, i + 1));
                // The limit comes from the texture's own largest step, so a lively texture may
                // have a larger step at the seam than a smooth one. If the largest step inside is
                // 8, the seam may be up to 10. A texture of one flat colour passes with 0 against
                // 0.
                EXPECT_LE(RowStep(tile, columns, last, 0), 1.25 * inside)
                    << colour->texture->name
                    << (columns ? " across its sides" : " across its top and bottom");
            }
            ++checked;
        }
    }
    // Without this, the test would pass even if no brush revealed a texture.
    EXPECT_GE(checked, 2);
}

// Walks the list that ShippedAssets itself publishes, so a use added there is checked without a
// change here.
TEST_F(ShippedAssetsTest, EveryAnimationUseIsThere) {
    for (std::string_view use : ShippedAssets::AnimationUses)
        EXPECT_NE(assets.Animation(use), nullptr) << use;
}

// Pixels of a part's rectangle, rows from the bottom.
class PartPixels {
public:
    // Keeps a reference to the texture's pixels and not a copy, so an instance must not outlive
    // the renderer's texture.
    PartPixels(const engine::SpriteRenderer& renderer)
        : pixels(static_cast<const engine::Texture&>(*renderer.sprite->GetTexture()).Pixels()),
          rect(renderer.sprite->TextureRect()) {}

    // Every pixel with any alpha has this colour, some pixel is opaque, and a 2-pixel margin is clear.
    ::testing::AssertionResult IsShapeOf(engine::Rgba8 colour) const {
        bool opaque = false;
        for (int y = rect.y; y < rect.yMax(); ++y)
            for (int x = rect.x; x < rect.xMax(); ++x) {
                const engine::Rgba8 p = pixels.GetPixel(x, y);
                // For a part at x 20 with width 16, the columns 20, 21, 34 and 35 belong to the
                // margin; rows work the same way.
                const bool margin =
                    x < rect.x + 2 || y < rect.y + 2 || x >= rect.xMax() - 2 || y >= rect.yMax() - 2;
                // Even faint alpha counts, because other parts lie on the same sheet and a margin
                // keeps a part's edge away from them when the sheet is sampled between pixels.
                if (margin && p.a != 0)
                    return ::testing::AssertionFailure() << "alpha in the margin at " << x << ", " << y;
                // The colour of a fully transparent pixel is not looked at, while a
                // half-transparent edge has to have the exact colour and may vary in alpha only.
                if (p.a != 0 && (p.r != colour.r || p.g != colour.g || p.b != colour.b))
                    return ::testing::AssertionFailure() << "another colour at " << x << ", " << y;
                opaque |= p.a == 255;
            }
        if (!opaque)
            return ::testing::AssertionFailure() << "no opaque pixel";
        return ::testing::AssertionSuccess();
    }

private:
    const engine::Image& pixels;
    engine::RectInt rect;
};

// Compares each loaded page with its file read as plain JSON, so that a mistake of the loader
// cannot hide in the expected values. It then checks rules the file format does not express: one
// pixel grid per page, the outline last and on top, and a page that fills the painting area around
// its centre.
TEST_F(ShippedAssetsTest, EveryPagesPartsAndOutlineAreWhereTheTemplateSays) {
    for (const DrawingItem& item : assets.drawings.allDrawings) {
        const engine::Object& page = *item.artWorkTemplate.Get();
        SCOPED_TRACE(page.Name());
        const nlohmann::json file = ReadRaw("pages/" + page.Name() + ".json");
        const nlohmann::json& children = file["root"]["children"];
        // Stops the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(page.ChildCount(), children.size());
        const float ppu = file["pixelsPerUnit"].get<float>();
        // Starting from the infinities lets the first part set all four edges, whatever its
        // position.
        float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
        int highestPartOrder = -1;
        engine::Vector2 firstGrid;
        for (std::size_t i = 0; i < children.size(); ++i) {
            const engine::Object& part = *page.Child(i);
            const nlohmann::json& authored = children[i];
            const nlohmann::json& rect = authored["spriteRenderer"]["sprite"]["rect"];
            const auto* renderer = part.GetComponent<engine::SpriteRenderer>();
            ASSERT_NE(renderer, nullptr);
            EXPECT_EQ(part.Name(), authored["name"].get<std::string>());
            EXPECT_EQ(renderer->sprite->TextureRect(),
                      (engine::RectInt{rect["x"], rect["y"], rect["width"], rect["height"]}));
            EXPECT_EQ(renderer->sortingOrder, authored["spriteRenderer"]["sortingOrder"].get<int>());
            EXPECT_EQ(renderer->SortingLayerName(),
                      authored["spriteRenderer"]["sortingLayer"].get<std::string>());
            EXPECT_EQ(renderer->sprite->PixelsPerUnit(), ppu);

            // The part covers its rectangle's size around its position, on the page's one pixel grid.
            const engine::Vector3 at = part.GetTransform().LocalPosition();
            const auto& p = authored["localPosition"];
            EXPECT_EQ(at, (engine::Vector3{p[0].get<float>(), p[1].get<float>(), p[2].get<float>()}));
            const engine::Bounds bounds = renderer->sprite->GetBounds();
            const float x0 = at.x + bounds.Min().x, y0 = at.y + bounds.Min().y;
            // The distance from the nearest whole pixel. Corners at 10.25 and 37.25 pixels both
            // give 0.25 and so share a grid; one at 37.4 would give 0.4 and be drawn shifted
            // against its neighbours. The first part sets the value the others must meet, which
            // need not be 0.
            const engine::Vector2 grid{x0 * ppu - std::round(x0 * ppu), y0 * ppu - std::round(y0 * ppu)};
            if (i == 0)
                firstGrid = grid;
            EXPECT_NEAR(grid.x, firstGrid.x, 1e-3) << part.Name() << ": its pixels sit on the page's pixels";
            EXPECT_NEAR(grid.y, firstGrid.y, 1e-3) << part.Name();
            left = std::min(left, x0);
            bottom = std::min(bottom, y0);
            right = std::max(right, at.x + bounds.Max().x);
            top = std::max(top, at.y + bounds.Max().y);

            const bool isOutline = Lower(part.Name()).find("outline") != std::string::npos;
            // Ties the name to the position both ways: the last child has to be called an outline,
            // and no earlier one may be.
            EXPECT_EQ(isOutline, i + 1 == children.size()) << part.Name() << ": the outline comes last";
            if (isOutline) {
                // By now highestPartOrder covers the whole page, but only because the outline
                // comes last.
                EXPECT_GT(renderer->sortingOrder, highestPartOrder) << "the outline is above all parts";
                EXPECT_TRUE(PartPixels(*renderer).IsShapeOf({0, 0, 0, 255}));
            } else {
                highestPartOrder = std::max(highestPartOrder, renderer->sortingOrder);
                EXPECT_TRUE(PartPixels(*renderer).IsShapeOf({255, 255, 255, 255})) << part.Name();
            }
        }
        // Only the longer side has to reach 8.4 units, so a page may be narrow or flat as long as
        // its longer side fits.
        EXPECT_NEAR(std::max(right - left, top - bottom), 8.4f, 0.05f) << "the page fills the painting area";
        EXPECT_NEAR((left + right) * 0.5f, 0, 0.05f);
        EXPECT_NEAR((bottom + top) * 0.5f, 0, 0.05f);
    }
}

// Loads each file by the loader its extension or folder calls for and notes it in `loaded`. A
// second walk then demands that whatever was not noted is on a short list of known exceptions, so
// a forgotten or misplaced file makes the test fail.
TEST_F(ShippedAssetsTest, EveryShippedFileLoads) {
    // A folder and a scene of its own keep the pages built here out of the shared scene.
    AssetFolder folder(AssetsRoot);
    engine::Scene scene;
    ColorsAssetsByPath colorSets;
    std::vector<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetsRoot))
        if (entry.path().extension() == ".png")
            pictures.push_back(std::filesystem::relative(entry.path(), AssetsRoot).generic_string());
    // Textures decode on first use; decode them all here, side by side, to see that every one can.
    {
        // Decoding problems are looked for in the log, so the capture has to exist before the
        // first decoder starts and last until the count is taken.
        engine::test::LogCapture log;
        std::vector<std::shared_ptr<engine::Texture>> textures;
        for (const std::string& picture : pictures)
            textures.push_back(folder.LoadTexture(picture));
        std::atomic<std::size_t> next = 0;
        std::vector<std::thread> decoders;
        // hardware_concurrency may return 0 when the number is not known; the maximum still gives
        // two threads.
        for (unsigned t = 0; t < std::max(2u, std::thread::hardware_concurrency()); ++t)
            decoders.emplace_back([&] {
                // The shared counter hands each index to one thread, so no two threads are given
                // the same entry, and a thread ends once the number it draws is past the end.
                for (std::size_t i = next++; i < textures.size(); i = next++)
                    textures[i]->Pixels();
            });
        // Joining comes before the count, as an error could still be logged until then, and before
        // textures and next go out of scope, since the threads use both by reference.
        for (auto& decoder : decoders)
            decoder.join();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "a shipped picture does not decode";
    }
    std::set<std::string> loaded;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetsRoot)) {
        if (!entry.is_regular_file())
            continue;
        const std::string path = std::filesystem::relative(entry.path(), AssetsRoot).generic_string();
        // A file at the top has no slash, so find gives npos and the whole name is taken; it then
        // equals none of the folder names below.
        const std::string folderName = path.substr(0, path.find('/'));
        const std::string extension = entry.path().extension().string();
        SCOPED_TRACE(path);
        // The extension is asked first, so a picture in pages or brushes counts as a picture and
        // only the JSON beside it goes to that folder's loader.
        if (extension == ".png")
            EXPECT_GT(folder.LoadTexture(path)->Width(), 0);
        else if (extension == ".ogg")
            EXPECT_GT(folder.LoadClip(path)->Length(), 0);
        else if (folderName == "pages" && extension == ".json")
            EXPECT_NE(LoadArtworkTemplate(folder, scene, path).root, nullptr);
        else if (folderName == "animations")
            EXPECT_NE(folder.LoadAnimation(path), nullptr);
        else if (folderName == "colors")
            EXPECT_FALSE(LoadColorsAsset(folder, path)->colors.empty());
        else if (folderName == "brushes" && path != "brushes/brushes.json")
            EXPECT_NE(LoadPaintBrushAsset(folder, shared->shaders, colorSets, path), nullptr);
        else if (extension == ".otf")
            EXPECT_GT(entry.file_size(), 10000u);
        else
            continue;
        // Reached only by files that a branch above has handled; the last else skips the others,
        // which leaves them to the second walk.
        loaded.insert(path);
    }
    // The rest are the catalogues ShippedAssets::Load reads, texts, and the desktop's scalable icon.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(AssetsRoot)) {
        const std::string path = std::filesystem::relative(entry.path(), AssetsRoot).generic_string();
        if (entry.is_regular_file() && !loaded.contains(path)) {
            // A new kind of file has to be either loaded above or named here on purpose.
            EXPECT_TRUE(path == "drawings.json" || path == "categories.json" ||
                        path == "imported-category.json" || path == "ui.json" ||
                        path == "brushes/brushes.json" || path == "icons/app/scalable.svg" ||
                        entry.path().extension() == ".md" || entry.path().extension() == ".txt")
                << path << " is shipped but never loaded";
        }
    }
    EXPECT_GT(loaded.size(), 200u);
}

// A page may name a coloured twin, a second template in which each part is a pair: the Base and,
// right after it, its Color at the same position on the sorting layer Colored. Pages are read
// again into a local scene, because the path of the twin and the sheet come with the
// ArtworkTemplate the loader returns.
TEST_F(ShippedAssetsTest, TheColouredTwinsPairEveryBasePart) {
    AssetFolder& folder = shared->folder;
    engine::Scene scene;
    int twinned = 0;
    for (const DrawingItem& item : assets.drawings.allDrawings) {
        const ArtworkTemplate page = LoadArtworkTemplate(folder, scene, "pages/" + item.Name() + ".json");
        // Skipping is no way out: the count at the end has to equal the number of pages, so a page
        // without a twin still fails the test, though only there.
        if (page.coloredVersion.empty())
            continue;
        ++twinned;
        const ArtworkTemplate twin = LoadArtworkTemplate(folder, scene, page.coloredVersion);
        EXPECT_NE(twin.sheet, page.sheet) << "the twins have a sheet of their own";
        // The same page in the world: the paper part of both is the whole page.
        const auto bounds = [](const ArtworkTemplate& t) {
            return t.root->Child(0)->GetComponent<engine::SpriteRenderer>()->sprite->GetBounds().Size();
        };
        EXPECT_NEAR(bounds(twin).x, bounds(page).x, 0.05f) << item.Name();
        EXPECT_NEAR(bounds(twin).y, bounds(page).y, 0.05f) << item.Name();
        // Steps over pairs. With 7 children, i takes 0, 2 and 4, and child 6 is left out as the
        // one without a partner.
        for (std::size_t i = 0; i + 1 < twin.root->ChildCount(); i += 2) {
            const engine::Object& base = *twin.root->Child(i);
            const engine::Object& color = *twin.root->Child(i + 1);
            // Cuts four letters, as in Region01Base to Region01; the next check proves that they
            // were Base. For a name shorter than that the subtraction wraps to a huge length,
            // substr returns the whole name, and the same check fails.
            const std::string name = base.Name().substr(0, base.Name().size() - 4);
            EXPECT_EQ(base.Name(), name + "Base");
            EXPECT_EQ(color.Name(), name + "Color");
            EXPECT_EQ(color.GetTransform().LocalPosition(), base.GetTransform().LocalPosition());
            EXPECT_EQ(color.GetComponent<engine::SpriteRenderer>()->SortingLayerName(), "Colored");
        }
    }
    // Every shipped page's art shows colours.
    EXPECT_EQ(twinned, static_cast<int>(assets.drawings.allDrawings.size()));
}

} // namespace
} // namespace tintwell
