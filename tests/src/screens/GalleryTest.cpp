/*
 * Runs the gallery inside the app scene and checks what its tiles show, what opening a page does,
 * and when tiles and textures are let go. The tests that need saved files write them first,
 * because OpenAnimals builds the app and reads them; the tests then look at the tiles by index.
 * Opening a page is asynchronous: a tap starts work on the sheet, and LetWorkLand brings the
 * result in, so checks placed before and after that call see different states. The last test needs
 * no app and uses a scene of its own with a software backend.
 */
#include "data/DrawingItem.h"
#include "engine/core/Layers.h"
#include "engine/gfx/DrawList.h"
#include "engine/gfx/RenderBackend.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "engine/io/Image.h"
#include "engine/io/JpegCodec.h"
#include "engine/ui/UIImage.h"
#include "painting/PaintController.h"
#include "screens/ArtworkPreview.h"
#include "screens/GalleryController.h"
#include "screens/GalleryItem.h"
#include "tests/src/screens/AppSceneFixture.h"

#include <initializer_list>
#include <ostream>
#include <vector>

namespace tintwell::test {
namespace {

class GalleryTest : public AppSceneFixture {
protected:
    // A name ending in .jpg gets a JPEG that can be decoded, any other name gets plain text. The
    // text is enough for a .png here because the painted mark follows the presence of the file,
    // not its content.
    void Save(std::initializer_list<const char*> files) {
        for (const char* file : files)
            WriteData(file, std::string_view(file).ends_with(".jpg") ? Thumbnail() : "saved painting");
    }
    static std::string Thumbnail() {
        // The width of 48 is what the thumbnail test reads back; it differs from the 24 of the
        // cat's tile picture, so the two cannot be mistaken for each other.
        const std::vector<std::uint8_t> jpeg =
            engine::EncodeJpeg(engine::Image(48, 64, {200, 80, 40, 255}), 75);
        return {jpeg.begin(), jpeg.end()};
    }
    // Starts on the menu and opens the Animals gallery; the thumbnails are read by then.
    void OpenAnimals() {
        // The acceptance has to be stored before Build, so that the app starts on the menu, where
        // the Animals button can be tapped.
        AcceptedBefore();
        Build();
        Seconds(1.2);
        Tap("Animals");
        Seconds(0.5);
        LetWorkLand();
        // ASSERT macros return from the function they stand in, which is why this helper returns
        // void.
        ASSERT_TRUE(Gallery().IsMainPanelVisible());
    }
    GalleryController& Gallery() { return Get<GalleryController>(); }
    // An index past the last tile throws through at(). The reference lasts only as long as the
    // tile: a test that changes the category or leaves the gallery needs a Handle to ask about the
    // old one.
    GalleryItem& Tile(std::size_t index) { return *Gallery().Children().at(index).Get(); }
    // The mark is a tag on the drawing's template, so it can also be read for drawings that have
    // no tile at the moment, as the check on Vehicles-Car does.
    static bool Painted(const GalleryItem& tile) {
        return tile.ItemData.artWorkTemplate->Tag() == DrawingItem::PaintedTag;
    }
    // The live page hangs under the tile's instance root and carries the drawing's name. It may be
    // there but inactive, so callers check ActiveSelf separately.
    static engine::Object* Copy(const GalleryItem& tile) {
        return tile.artworkInstanceRoot->GetObject().FindChild(tile.ItemData.Name());
    }
    // What the tile's live page draws with.
    static const engine::TextureBase* PageTexture(const GalleryItem& tile) {
        // Filling a batch by hand shows which texture the preview would draw with, without
        // rendering a frame.
        engine::DrawBatch mesh;
        tile.artworkInstanceRoot->GetComponent<ArtworkPreview>()->PopulateMesh(mesh);
        return mesh.texture;
    }
    // Needs a page with at least one sprite renderer and takes the sheet from the first. The
    // result is null if the sprite's texture is not an engine::Texture. Holding the pointer keeps
    // the texture object alive, so tests ask IsDecoded about its pixels instead of waiting for the
    // object to expire.
    static std::shared_ptr<engine::Texture> Sheet(const engine::Object& page) {
        return std::dynamic_pointer_cast<engine::Texture>(
            page.GetComponentsInChildren<engine::SpriteRenderer>(true).front()->sprite->GetTexture());
    }
    // Looks in the drawings database instead of the tiles, which reaches drawings of categories
    // that are not open.
    const engine::Object& Template(std::string_view name) {
        return *Gallery().drawingsDB->GetDrawingItem(name)->artWorkTemplate.Get();
    }
};

// One set of saved files and the marks expected on the two Animals tiles.
struct MarkCase {
    std::vector<const char*> files;
    bool catPainted;
    bool dogPainted;
    // GoogleTest finds this by argument lookup and prints the file names when a case fails; the
    // case without files prints nothing.
    friend void PrintTo(const MarkCase& c, std::ostream* out) {
        for (const char* file : c.files)
            *out << file << " ";
    }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class GalleryMarkTest : public GalleryTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(GalleryMarkTest, TheMarksFollowTheSavedPaintingsOfTheCategory) {
    // Save takes an initializer_list, which a vector does not convert to, so the names go in one
    // at a time.
    for (const char* file : GetParam().files)
        Save({file});
    OpenAnimals();

    // The other tests rely on this order too: tile 0 is the cat and tile 1 the dog.
    ASSERT_EQ(Gallery().Children().size(), 2u);
    EXPECT_EQ(Tile(0).ItemData.Name(), "Animals-Cat");
    EXPECT_EQ(Tile(1).ItemData.Name(), "Animals-Dog");
    EXPECT_EQ(Painted(Tile(0)), GetParam().catPainted);
    EXPECT_EQ(Painted(Tile(1)), GetParam().dogPainted);
    EXPECT_EQ(Template("Vehicles-Car").Tag(), DrawingItem::UnpaintedTag)
        << "a gallery marks only its own category's drawings";
}

// Only a .png with the exact name marks a drawing: a thumbnail alone does not, nor does a name in
// lower case. The last case also saves a painting of the car, so the check that its template stays
// unpainted has something to catch.
INSTANTIATE_TEST_SUITE_P(SavedFiles, GalleryMarkTest,
                         ::testing::Values(MarkCase{{}, false, false},
                                           MarkCase{{"Animals-Cat.png"}, true, false},
                                           MarkCase{{"Animals-Cat.jpg"}, false, false},
                                           MarkCase{{"animals-cat.png"}, false, false},
                                           MarkCase{{"Animals-Dog.png", "Vehicles-Car.png"}, false, true}));

// Covers three states: the cat has a painting and a thumbnail, the dog a painting without a
// thumbnail, and the car neither.
TEST_F(GalleryTest, APaintedTileShowsItsThumbnailAndAnUnpaintedOneItsLivePage) {
    Save({"Animals-Cat.png", "Animals-Cat.jpg", "Animals-Dog.png"});
    OpenAnimals();

    const GalleryItem& cat = Tile(0);
    ASSERT_NE(cat.LoadedThumbnail(), nullptr);
    EXPECT_EQ(cat.LoadedThumbnail()->Width(), 48);
    EXPECT_TRUE(cat.userPainting->GetObject().ActiveSelf());
    EXPECT_EQ(cat.userPainting->sprite->GetTexture(), cat.LoadedThumbnail());
    EXPECT_TRUE(cat.userPainting->preserveAspect);
    // The live page still exists under a painted tile; it is only switched off.
    EXPECT_FALSE(Copy(cat)->ActiveSelf());

    const GalleryItem& dog = Tile(1);
    EXPECT_EQ(dog.LoadedThumbnail(), nullptr) << "without a thumbnail file the tile keeps its own picture";
    EXPECT_TRUE(dog.userPainting->GetObject().ActiveSelf());
    EXPECT_EQ(dog.userPainting->sprite, nullptr);
    EXPECT_FALSE(Copy(dog)->ActiveSelf());

    // Changing the category replaces the tiles, so the references cat and dog must not be used
    // from here on.
    Gallery().Initialize("Vehicles");
    Frames();
    const GalleryItem& car = Tile(0);
    EXPECT_FALSE(car.userPainting->GetObject().ActiveSelf());
    const engine::Object* copy = Copy(car);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->Layer(), engine::Layers::UI) << "the world camera leaves the live page to the gallery";
    // The layer has to be set on the children as well, since the parts of the page are objects of
    // their own.
    EXPECT_EQ(copy->Child(0)->Layer(), engine::Layers::UI);
}

TEST_F(GalleryTest, AnUnpaintedTileDrawsItsTilePictureAndOnlyTheOpenPageHoldsItsSheet) {
    OpenAnimals();
    const GalleryItem& cat = Tile(0);
    ASSERT_NE(cat.TilePicture(), nullptr);
    EXPECT_EQ(cat.TilePicture()->Width(), 24);
    // Compares addresses: the page must draw with this very texture, not with an equal one.
    EXPECT_EQ(PageTexture(cat), cat.TilePicture().get());
    // Taken before the page opens, so the same texture can be asked at each stage: undecoded in
    // the gallery, decoded while the page is open, undecoded after it closes.
    const std::shared_ptr<engine::Texture> catSheet = Sheet(Template("Animals-Cat"));
    EXPECT_FALSE(catSheet->IsDecoded()) << "the gallery never needs the sheet";
    const GalleryItem& dog = Tile(1);
    ASSERT_NE(dog.TilePicture(), nullptr) << "without a tile picture the tile draws one of its page";
    EXPECT_EQ(PageTexture(dog), dog.TilePicture().get());
    EXPECT_LE(dog.TilePicture()->Height(), DrawingItem::MaxPictureHeight);
    EXPECT_FALSE(Sheet(Template("Animals-Dog"))->IsDecoded()) << "the sheet it was drawn from is let go";

    OpenPage("Animals-Cat");
    EXPECT_TRUE(catSheet->IsDecoded());
    PaintController& paint = Get<PaintController>();
    // The drawing passed in is the open copy itself, so the old page and its replacement use the
    // same sheet. The wait gives the old one time to go; its going must not release what the new
    // one still needs.
    paint.Initialize(*paint.CurrentDrawing(), false);
    Seconds(0.5);
    EXPECT_TRUE(catSheet->IsDecoded()) << "a page opened again from its open copy keeps its sheet";
    Gallery().GoBack();
    Frames(2);
    EXPECT_FALSE(catSheet->IsDecoded()) << "a closed page gives its sheet back";
}

// The .jpg holds plain text, so decoding fails. The tile must end up as if it had no thumbnail and
// still open its page.
TEST_F(GalleryTest, AThumbnailThatCannotBeReadLeavesTheTileTappable) {
    WriteData("Animals-Cat.png", "saved painting");
    WriteData("Animals-Cat.jpg", "not a picture");
    OpenAnimals();

    EXPECT_EQ(Tile(0).LoadedThumbnail(), nullptr);
    OpenPage("Animals-Cat");
    const engine::Object* drawing = Get<PaintController>().CurrentDrawing();
    ASSERT_NE(drawing, nullptr) << "the tile did not open its page";
    EXPECT_EQ(drawing->Name(), "Animals-Cat");
}

TEST_F(GalleryTest, BackOnTheMenuTheTilesAndTheirPicturesAreGone) {
    Save({"Animals-Dog.png", "Animals-Dog.jpg"});
    OpenAnimals();
    // A Handle and weak pointers watch without owning. A shared_ptr kept here would hold the
    // textures alive and make the expiry checks fail.
    engine::Handle<GalleryItem> cat = &Tile(0);
    const std::weak_ptr<engine::Texture> picture = cat->TilePicture();
    const std::weak_ptr<engine::Texture> thumbnail = Tile(1).LoadedThumbnail();
    ASSERT_FALSE(picture.expired());
    ASSERT_FALSE(thumbnail.expired());

    Gallery().GoBack();
    Seconds(0.5);
    EXPECT_FALSE(cat);
    EXPECT_TRUE(Gallery().Children().empty());
    EXPECT_TRUE(picture.expired());
    EXPECT_TRUE(thumbnail.expired());
    EXPECT_TRUE(Dump()["gallery"].empty());

    Tap("Animals");
    Seconds(0.5);
    LetWorkLand();
    ASSERT_TRUE(Gallery().IsMainPanelVisible());
    EXPECT_EQ(Gallery().Children().size(), 2u) << "the gallery opens afresh";
}

TEST_F(GalleryTest, AnotherCategoryReplacesTheTilesAndReleasesTheirThumbnails) {
    Save({"Animals-Cat.png", "Animals-Cat.jpg"});
    OpenAnimals();
    engine::Handle<GalleryItem> cat = &Tile(0);
    std::weak_ptr<engine::Texture> thumbnail = cat->LoadedThumbnail();
    ASSERT_FALSE(thumbnail.expired());

    Gallery().Initialize("Vehicles");
    Frames();

    EXPECT_FALSE(cat) << "the old tile is gone";
    EXPECT_TRUE(thumbnail.expired());
    ASSERT_EQ(Gallery().Children().size(), 1u);
    EXPECT_EQ(Tile(0).GetObject().Name(), "Vehicles-Car");
}

// The two selects come with no frame between them, so the second arrives while the first page is
// still on its way.
TEST_F(GalleryTest, ATapOpensThePageOnceAndTheSameTileOpensItAgainAfterDone) {
    OpenAnimals();
    PaintController& paint = Get<PaintController>();
    EXPECT_TRUE(Dump()["regions"].is_null());

    Tile(0).Select(false);
    Tile(0).Select(false);
    LetWorkLand();
    EXPECT_EQ(paint.contentRoot->ChildCount(), 1u) << "the second tap finds the tile selected";
    EXPECT_FALSE(Gallery().IsMainPanelVisible());
    EXPECT_TRUE(Dump()["screens"]["painting"]);
    EXPECT_EQ(Dump()["regions"], 2) << "the page's two paintable parts";

    Frames();
    Tap("DoneButton");
    Seconds(0.3);
    LetWorkLand();
    ASSERT_TRUE(Gallery().IsMainPanelVisible());
    // A selected tile ignores taps, so the flag has to be cleared on return or the page could not
    // be opened a second time.
    EXPECT_FALSE(Tile(0).IsSelected);
    EXPECT_TRUE(Dump()["regions"].is_null());
    OpenPage("Animals-Cat");
    ASSERT_NE(paint.CurrentDrawing(), nullptr);
    EXPECT_EQ(paint.CurrentDrawing()->Name(), "Animals-Cat");
    EXPECT_FALSE(Gallery().IsMainPanelVisible());
}

TEST_F(GalleryTest, TheFrameAPageOpensInShowsItWhereTheFramesAfterShowIt) {
    OpenAnimals();
    OpenPage("Animals-Cat");
    PaintController& paint = Get<PaintController>();
    ASSERT_NE(paint.CurrentDrawing(), nullptr);
    // Reads the rectangle anew at each call. The first reading is taken before any further frame
    // runs, so a layout that settles a frame late shows up as a difference.
    auto shown = [&paint] {
        return *paint.CurrentDrawing()
                    ->FindChild("Region02")
                    ->GetComponent<engine::SpriteRenderer>()
                    ->ScreenRect();
    };
    const engine::Rect first = shown();
    Frames(2);
    const engine::Rect later = shown();
    EXPECT_EQ(first.x, later.x);
    EXPECT_EQ(first.y, later.y);
    EXPECT_EQ(first.width, later.width) << "the page opened at another size and jumped to its own";
    EXPECT_EQ(first.height, later.height);
}

TEST_F(GalleryTest, TheGalleryStaysWhileTheSheetIsMadeReadyAndTapsMeanwhileOpenNothingElse) {
    OpenAnimals();
    PaintController& paint = Get<PaintController>();
    const std::shared_ptr<engine::Texture> catSheet = Sheet(Template("Animals-Cat"));
    const std::shared_ptr<engine::Texture> dogSheet = Sheet(Template("Animals-Dog"));
    // Starting from an undecoded sheet makes a decoded one at the end the sign of a second tap
    // that got through.
    dogSheet->Release(); // the dog's tile draws its live page, which has decoded the sheet

    Tile(0).Select(false);
    Tile(1).Select(false);
    EXPECT_TRUE(Gallery().IsMainPanelVisible()) << "the page opens only once its sheet is ready";
    EXPECT_EQ(paint.contentRoot->ChildCount(), 0u);
    LetWorkLand();
    ASSERT_NE(paint.CurrentDrawing(), nullptr);
    EXPECT_EQ(paint.CurrentDrawing()->Name(), "Animals-Cat");
    EXPECT_TRUE(catSheet->IsDecoded());
    EXPECT_FALSE(dogSheet->IsDecoded()) << "the tap on the dog while the cat was on its way did nothing";
    // The paint layer is as wide as the page's sheet.
    EXPECT_EQ(paint.DrawingRenderTexture()->Width(), catSheet->Width());
}

// Leaves between the tap and the landing of its work. The late result must neither open the page
// nor keep the sheet decoded.
TEST_F(GalleryTest, GoingBackWhileThePageIsOnItsWayOpensNothingAndGivesTheSheetBack) {
    OpenAnimals();
    PaintController& paint = Get<PaintController>();
    const std::shared_ptr<engine::Texture> catSheet = Sheet(Template("Animals-Cat"));

    Tile(0).Select(false);
    Gallery().GoBack();
    LetWorkLand();
    Frames(2);
    EXPECT_EQ(paint.CurrentDrawing(), nullptr);
    EXPECT_EQ(paint.contentRoot->ChildCount(), 0u);
    EXPECT_FALSE(Dump()["screens"]["painting"]);
    EXPECT_FALSE(catSheet->IsDecoded()) << "the prepared sheet stayed in memory";
}

// Shown from the menu, the gallery has the backend compose its first screen in steps (the backend's
// own tests hold how), which end within twice as many frames.
TEST(GalleryOpening, TheGallerysFirstScreenIsComposedInSteps) {
    engine::Scene scene;
    scene.GetTime().fixedStep = 1.0f / 60;
    engine::Screen::Of(scene).SetSize(64, 40);
    engine::Renderer& renderer =
        engine::Renderer::Install(scene, engine::RenderBackend::CreateSoftware(64, 40));
    auto* gallery = scene.CreateObject("Gallery")->AddComponent<GalleryController>();
    // One frame runs before the request, and the check after it shows that composing in steps
    // comes from the call below and not from start-up.
    scene.RunFrame(0);
    const engine::RenderBackend& backend = *renderer.Backend();
    ASSERT_FALSE(backend.ComposingInSteps());

    gallery->ShowComposedInSteps();
    EXPECT_TRUE(backend.ComposingInSteps());
    int frames = 0;
    // The frame limit keeps a composition that never ends from hanging the test; the loop then
    // stops and the last check fails.
    while (backend.ComposingInSteps() && frames < 2 * GalleryController::GalleryOpeningFrames)
        scene.RunFrame(0), ++frames;
    EXPECT_FALSE(backend.ComposingInSteps());
}

} // namespace
} // namespace tintwell::test
