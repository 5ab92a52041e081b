/*
 * Loads the shipped brushes and one shipped page, paints a short stroke with each brush, and
 * compares the layer's pixels before and after. SpotOn picks where a stroke starts, using
 * TopPartAt to turn down points where another part is on top, and the Spot it returns also carries
 * the rectangle outside which no pixel may change. The strokes build up on one layer, so the undo,
 * save and restore checks at the end depend on the loop having run in full.
 */
#include "data/ArtworkTemplateLoader.h"
#include "data/AssetFolder.h"
#include "data/BrushesAssetLoader.h"
#include "data/DrawingItem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/silent/SilentAudioDevice.h"
#include "engine/gfx/Screen.h"
#include "engine/io/PngCodec.h"
#include "tests/src/painting/PaintBoardFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tintwell::test {
namespace {

// A shipped page painted with every shipped brush through the engine's touch input, as the app
// frames it: the camera of orthographic size 5 on a 1000 x 1000 screen, 100 screen pixels a unit.
class ShippedPageTest : public PaintBoardFixture {
protected:
    // The order matters: the brushes give the templates, the page load takes those templates, and
    // Open runs once the page is set.
    ShippedPageTest() : assets(TINTWELL_ASSETS_DIR) {
        engine::Screen::Of(scene).SetSize(1000, 1000);
        camera->orthographicSize = 5;
        ColorsAssetsByPath colorSets;
        factory->availableBrushes = LoadBrushesAsset(assets, shaders, colorSets);
        BrushFactory::MakeBrushTemplates(*factory->availableBrushes, scene, templates);
        page = LoadArtworkTemplate(assets, scene, "pages/Animals-Cat.json", templates).root;
        Open();
    }

    // A point well inside a part's own shape, in the world, and the part's rectangle in the sheet.
    struct Spot {
        engine::Object* part;
        engine::Vector2 world;
        engine::RectInt rect;
    };
    // The opaque sheet pixel of the part nearest its rectangle's centre that no higher part covers.
    Spot SpotOn(engine::SpriteRenderer& part) const {
        const engine::Sprite& sprite = *part.sprite;
        const engine::RectInt rect = sprite.TextureRect();
        const engine::Image& sheet = dynamic_cast<const engine::Texture&>(*sprite.GetTexture()).Pixels();
        const engine::Vector3 origin = part.GetTransform().Position();
        engine::Vector2 best;
        float bestDistance = 1e30f;
        // Staying 12 pixels from each edge keeps the cross sampled below inside the rectangle. A
        // part 24 pixels or less across or high therefore offers no candidate.
        for (int y = rect.y + 12; y < rect.yMax() - 12; y += 3)
            for (int x = rect.x + 12; x < rect.xMax() - 12; x += 3) {
                bool solid = true;
                // A cross of samples every 4 pixels, 12 out each way, must be fully opaque, so the
                // stroke has solid paintable ground around its start.
                for (int d = -12; d <= 12 && solid; d += 4)
                    solid = sheet.GetPixel(x + d, y).a == 255 && sheet.GetPixel(x, y + d).a == 255;
                const float distance =
                    std::hypot(x - rect.x - rect.width * 0.5f, y - rect.y - rect.height * 0.5f);
                // The cheap tests come first, as TopPartAt walks through all the paintable parts.
                if (!solid || distance >= bestDistance)
                    continue;
                // From the pixel's centre to world units, for a part that is neither turned nor
                // scaled. With rect.x 100, x 150, a pivot 20 pixels in and 100 pixels a unit, the
                // point lies (50.5 - 20) / 100 = 0.305 units right of the origin.
                const engine::Vector2 world{
                    origin.x + (x + 0.5f - rect.x - sprite.Pivot().x) / sprite.PixelsPerUnit(),
                    origin.y + (y + 0.5f - rect.y - sprite.Pivot().y) / sprite.PixelsPerUnit()};
                if (TopPartAt(world) != &part.GetObject())
                    continue;
                best = world;
                bestDistance = distance;
            }
        // An EXPECT, since ASSERT cannot be used in a function that returns a value; after a
        // failure the caller still gets a Spot, with best never set.
        EXPECT_LT(bestDistance, 1e30f) << part.GetObject().Name() << " has no open spot";
        return {&part.GetObject(), best, rect};
    }
    // Among parts of equal sorting order the later in the list wins, because of the >=. Any alpha
    // above 0 counts as a hit, and the result is null where no part is hit.
    engine::Object* TopPartAt(engine::Vector2 world) const {
        engine::Object* top = nullptr;
        int order = -1000;
        for (engine::SpriteRenderer* part : paint->GetPaintableImageParts())
            if (part->sprite &&
                part->sprite->AlphaAtLocal((engine::Vector3(world) - part->GetTransform().Position()).XY()) >
                    0 &&
                part->sortingOrder >= order) {
                top = &part->GetObject();
                order = part->sortingOrder;
            }
        return top;
    }
    // Searches all the records so far, so a clip played for an earlier brush also counts.
    bool Played(const std::string& clip) {
        const auto& records = engine::AudioSystem::Get(scene).Silent()->Records();
        return std::any_of(records.begin(), records.end(), [&](const auto& r) { return r.clip == clip; });
    }

    AssetFolder assets;
};

TEST_F(ShippedPageTest, EveryShippedBrushPaintsItsPartOnlyUndoStepsBackAndTheSavedPaintingComesBack) {
    // The layer before any paint, kept as the reference for alpha.
    const engine::Image sheet = Pixels(Layer());
    std::vector<engine::SpriteRenderer*> parts = paint->GetPaintableImageParts();
    ASSERT_GE(parts.size(), 2u);
    // Largest rectangle first, so the strokes alternate between the two largest parts.
    std::sort(parts.begin(), parts.end(), [](auto* a, auto* b) {
        return a->sprite->TextureRect().width * a->sprite->TextureRect().height >
               b->sprite->TextureRect().width * b->sprite->TextureRect().height;
    });
    // Overwritten on each pass: after the loop it holds the layer as it was before the seventh
    // stroke, which the first Undo must bring back.
    engine::Image beforeLast;
    const auto& descriptors = factory->availableBrushes->brushesDescriptors;
    ASSERT_EQ(descriptors.size(), 7u);
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        const std::string name = descriptors[i]->brushTemplate->GetObject().Name();
        SCOPED_TRACE(name);
        BrushBase* brush = factory->SelectBrush(name);
        brush->brushAsset->SetPrefferedColor(brush->brushAsset->GetAllColors().front());
        const Spot spot = SpotOn(*parts[i % 2]);
        beforeLast = Pixels(Layer());
        // At 100 screen pixels a unit the stroke runs 8 pixels across and 5 up.
        Stroke(spot.world, {spot.world.x + 0.08f, spot.world.y + 0.05f}, 6);
        const engine::Image after = Pixels(Layer());
        // Checked before the command is dereferenced below.
        ASSERT_NE(brush->CurrentStrokeCommand(), nullptr)
            << "at " << spot.world.x << ", " << spot.world.y << " on " << spot.part->Name();
        ASSERT_EQ(brush->CurrentStrokeCommand()->RootItem(), spot.part);
        // Paint lands in the part's rectangle, and nothing else changes, alpha included.
        bool paintedInside = false;
        for (int y = 0; y < after.Height(); ++y)
            for (int x = 0; x < after.Width(); ++x) {
                const engine::Rgba8 now = after.GetPixel(x, y), was = beforeLast.GetPixel(x, y);
                const bool inside =
                    x >= spot.rect.x && x < spot.rect.xMax() && y >= spot.rect.y && y < spot.rect.yMax();
                if (!inside) {
                    ASSERT_EQ(now, was) << x << ", " << y;
                }
                // Compared with the untouched sheet and not with the previous stroke, so small
                // changes in alpha cannot add up unnoticed.
                ASSERT_EQ(now.a, sheet.GetPixel(x, y).a) << x << ", " << y;
                paintedInside |= inside && now != was;
            }
        EXPECT_TRUE(paintedInside);
        // The sound is only dereferenced for a brush that says it has one.
        if (brush->brushAsset->hasSound) {
            EXPECT_TRUE(Played(brush->brushAsset->brushSound->Name()));
        }
    }
    const engine::Image painted = Pixels(Layer());
    paint->Undo();
    EXPECT_EQ(Pixels(Layer()), beforeLast);
    // The second step takes back the sixth stroke too, so the layer must now differ from
    // beforeLast.
    paint->Undo();
    EXPECT_NE(Pixels(Layer()), beforeLast);
    EXPECT_NE(painted, sheet);

    engine::Task<void> saving = paint->SaveDrawingDataAsync();
    RunUntilDone(saving);
    // The picture saved is the one left after both undos, not the fully painted one.
    const engine::Image saved = Pixels(Layer());
    EXPECT_EQ(engine::DecodePng(paint->persistentDataFolder->ReadAllBytes("Animals-Cat.png")), saved);
    EXPECT_TRUE(paint->persistentDataFolder->Exists("Animals-Cat.jpg"));
    paint->Clear();
    // The tag is set before Open, and the layer is compared only when the pending restore has
    // finished.
    page->SetTag(std::string(DrawingItem::PaintedTag));
    Open();
    RunUntilDone(paint->PendingRestore());
    EXPECT_EQ(Pixels(Layer()), saved);
    EXPECT_FALSE(paint->IsDirty());
}

} // namespace
} // namespace tintwell::test
