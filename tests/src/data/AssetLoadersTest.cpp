/*
 * Loads everything a start needs from a small temporary folder and checks both outcomes: the
 * linked data that a sound folder yields, and the one error that a damaged folder gives. The
 * fixture writes a folder that loads, and a table case then damages it before Load reads it, so
 * the expected file and field can be tied to that damage. The damage has to be done before Load is
 * called. The scene and the templates object outlive a refused load, which lets the tests look for
 * leftovers.
 */
#include "AssetFixture.h"
#include "data/AssetLoadError.h"
#include "data/ShippedAssets.h"
#include "engine/core/Scene.h"
#include "engine/gfx/ShaderRegistry.h"
#include "painting/BrushFactory.h"
#include "painting/PaintingShaders.h"
#include "painting/ShaderBasedBrush.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>

namespace tintwell {
namespace {

// Changes the first occurrence only, so a caller that means a later one needs enough surrounding
// text in `from` to pick it out. When `from` is absent the test is marked as failed and the text
// comes back as it was; without that check, a case could go on with an undamaged file and give a
// misleading result.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The order of the members matters: templates is created by scene in its initialiser, so scene has
// to be declared first. They are destroyed in reverse, the scene going before the shader registry
// and the folder.
class AssetLoadersTest : public ::testing::Test {
protected:
    // The shaders have to be registered before Load runs, since a brush file names its drawShader
    // and a name the registry does not know is refused, as the UnknownShader case shows.
    AssetLoadersTest() {
        PaintingShaders::Register(shaders);
        fixture.WriteMiniAssets();
    }
    ShippedAssets Load() { return ShippedAssets::Load(fixture.Assets(), scene, templates, shaders); }

    test::AssetFixture fixture;
    engine::ShaderRegistry shaders;
    engine::Scene scene;
    engine::Object* templates = scene.CreateObject("Templates");
};

// Brushes come about in two steps: Load fills the descriptors and leaves brushTemplate empty, then
// MakeBrushTemplates builds the objects under the templates node. The crayon reference is taken
// before the second step and sees its result, because the factory fills in the same descriptor.
TEST_F(AssetLoadersTest, TheBrushFactoryMakesInactiveShaderBrushTemplatesNamedAfterTheBrush) {
    ShippedAssets shipped = Load();
    ASSERT_EQ(shipped.brushes->brushesDescriptors.size(), 1u);
    const BrushDescriptor& crayon = *shipped.brushes->brushesDescriptors[0];
    EXPECT_TRUE(crayon.isDefault);
    EXPECT_EQ(crayon.brushIcon->Width(), 8);
    EXPECT_EQ(crayon.brushName, "Crayon");
    EXPECT_FALSE(crayon.brushTemplate) << "loading the data makes no brush";
    EXPECT_EQ(shipped.brushes->PrefferedBrush, nullptr);

    BrushFactory::MakeBrushTemplates(*shipped.brushes, scene, templates);
    // An ASSERT and not an EXPECT, because the lines below dereference the template.
    ASSERT_TRUE(crayon.brushTemplate);
    EXPECT_NE(dynamic_cast<const ShaderBasedBrush*>(crayon.brushTemplate.Get()), nullptr);
    const engine::Object& object = crayon.brushTemplate->GetObject();
    EXPECT_EQ(object.Name(), "Crayon");
    EXPECT_FALSE(object.ActiveInHierarchy());
    EXPECT_EQ(object.Parent(), templates);
    // Template and descriptor hold the same asset, not two equal ones, so a change made through
    // either is seen by both.
    EXPECT_EQ(crayon.brushTemplate->brushAsset, crayon.brushAsset);

    const PaintBrushAsset& asset = *crayon.brushAsset;
    EXPECT_EQ(asset.drawShader, shaders.Find("Tintwell/BrushDraw"));
    EXPECT_FLOAT_EQ(asset.rotationAmount, 37);
    EXPECT_FLOAT_EQ(asset.strength, 0.85f);
    EXPECT_TRUE(asset.useDynamicFillRate);
    ASSERT_NE(asset.brushSound, nullptr);
    EXPECT_EQ(asset.brushSound->Name(), "brush");
    ASSERT_EQ(asset.GetAllColors().size(), 2u);
    // The second of the set's two colours is the textured one; the first shows that a null texture
    // in the file is allowed and stays null.
    const ColorDescriptor& gold = *asset.GetAllColors()[1];
    EXPECT_FALSE(gold.colorIconIsCircular);
    EXPECT_FALSE(gold.isColor);
    EXPECT_EQ(gold.color, (engine::Color{1, 0.8f, 0.2f, 1}));
    ASSERT_NE(gold.texture, nullptr);
    EXPECT_EQ(asset.GetAllColors()[0]->texture, nullptr);
}

// Both entries name one brush file, and through it one colour set and one icon. The comparisons
// are of pointers: the colour set and the icon are shared, while the brush asset is built anew for
// each entry even though its path is the same.
TEST_F(AssetLoadersTest, BrushesNamingOneColourSetShareItAndOnePathGivesOneTexture) {
    fixture.Write("brushes/brushes.json", R"({"brushesDescriptors": [
        {"isDefault": true, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Crayon", "brushAsset": "brushes/Crayon.json"}},
        {"isDefault": false, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Marker", "brushAsset": "brushes/Crayon.json"}}]})");
    ShippedAssets shipped = Load();
    const auto& brushes = shipped.brushes->brushesDescriptors;
    ASSERT_EQ(brushes.size(), 2u);
    EXPECT_EQ(brushes[0]->brushAsset->colorsAsset, brushes[1]->brushAsset->colorsAsset);
    EXPECT_NE(brushes[0]->brushAsset, brushes[1]->brushAsset) << "each brush keeps its own remembered colour";
    EXPECT_EQ(brushes[0]->brushIcon, brushes[1]->brushIcon);
}

// The equalities here are of pointers too. The category's animation and the one looked up by its
// use are one object, and the sound inside it is the very clip the UI role holds, so a file
// reached by two routes is loaded once.
TEST_F(AssetLoadersTest, CategoriesAndUiRolesComeWithTheirPicturesSoundsAndAnimation) {
    ShippedAssets shipped = Load();
    ASSERT_EQ(shipped.categories.size(), 1u);
    const CategoryDescriptor& animals = shipped.categories[0];
    EXPECT_EQ(animals.key, "Animals");
    EXPECT_EQ(animals.frameColor, (engine::Color{0.98f, 0.62f, 0.25f, 1}));
    EXPECT_NE(animals.backButton, nullptr);
    EXPECT_NE(animals.carouselPicture, nullptr);
    EXPECT_EQ(animals.music->Name(), "Animals");
    EXPECT_EQ(animals.animationOnSelected, shipped.Animation("CategorySelected")) << "one asset per file";
    EXPECT_EQ(shipped.Animation("CategorySelected")->soundToPlay, shipped.ui.pop) << "one clip per file";
    EXPECT_EQ(shipped.ui.Icon("Clean"), shipped.ui.Icon("Done"));
    // An unknown role throws instead of giving null, so a misspelt role shows at the lookup and
    // not later as a missing picture.
    EXPECT_THROW(shipped.ui.Icon("Nope"), std::out_of_range);
    EXPECT_EQ(shipped.ui.font.filename(), "Bold.otf");
}

// One way to damage the folder and the error expected for it. An empty field means that the error
// concerns the file as a whole. breakIt can take a const fixture because Write and Remove change
// the folder on disk, not the fixture object. PrintTo makes GoogleTest print the case's name where
// it would otherwise dump the bytes of the struct.
struct BrokenCase {
    const char* name;
    std::function<void(const test::AssetFixture&)> breakIt;
    const char* file;
    const char* field;
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

// Starts from the fixture's own text each time, so a second call would undo the change of the
// first instead of adding to it.
void WriteBrush(const test::AssetFixture& f, std::string_view from, std::string_view to) {
    f.Write("brushes/Crayon.json", Replace(test::AssetFixture::BrushAsset(), from, to));
}
void WriteColors(const test::AssetFixture& f, std::string_view from, std::string_view to) {
    f.Write("colors/Box.json", Replace(test::AssetFixture::ColorSet(), from, to));
}

// The expected file is the one that refers to the damaged thing, which need not be the damaged
// file itself: with sounds/brush.wav removed, the error names brushes/Crayon.json and its
// brushSound. A file that is itself malformed, such as the animation with a wrong loop, is named
// directly, with an empty field. The fixture is used only inside the lambdas, so building this
// table before main touches no disk.
const BrokenCase brokenCases[] = {
    {"UnknownShader", [](auto& f) { WriteBrush(f, "Tintwell/BrushDraw", "Tintwell/Nope"); },
     "brushes/Crayon.json", "drawShader"},
    {"StrengthAboveOne", [](auto& f) { WriteBrush(f, R"("strength": 0.85)", R"("strength": 2)"); },
     "brushes/Crayon.json", "strength"},
    {"FlagAsText", [](auto& f) { WriteBrush(f, R"("hasSound": true)", R"("hasSound": "yes")"); },
     "brushes/Crayon.json", "hasSound"},
    {"StamplessStamping",
     [](auto& f) { WriteBrush(f, R"("brushTexture": "textures/stamp.png")", R"("brushTexture": null)"); },
     "brushes/Crayon.json", "brushTexture"},
    {"SoundlessSound",
     [](auto& f) { WriteBrush(f, R"("brushSound": "sounds/brush.wav")", R"("brushSound": null)"); },
     "brushes/Crayon.json", "brushSound"},
    {"PitchesCrossed", [](auto& f) { WriteBrush(f, R"("maxPitch": 1.15)", R"("maxPitch": 0.5)"); },
     "brushes/Crayon.json", "maxPitch"},
    {"MissingSmoothTime", [](auto& f) { WriteBrush(f, R"(, "smoothTime": 0.06)", ""); },
     "brushes/Crayon.json", "smoothTime"},
    {"MissingBrushSound", [](auto& f) { f.Remove("sounds/brush.wav"); }, "brushes/Crayon.json", "brushSound"},
    {"BrokenBrushSound", [](auto& f) { f.Write("sounds/brush.wav", "RIFF"); }, "brushes/Crayon.json",
     "brushSound"},
    {"MissingBrushAsset", [](auto& f) { f.Remove("brushes/Crayon.json"); }, "brushes/brushes.json",
     "brushesDescriptors[0].brushTemplate.brushAsset"},
    {"TwoBrushesOfOneName",
     [](auto& f) {
         // Sharing a brush file is allowed, as the test of shared colour sets shows, so the
         // repeated name is the only thing wrong. The error points at index 1, the later of the
         // two.
         f.Write("brushes/brushes.json", R"({"brushesDescriptors": [
        {"isDefault": true, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Crayon", "brushAsset": "brushes/Crayon.json"}},
        {"isDefault": false, "brushIcon": "icons/brush.png", "brushTemplate": {"name": "Crayon", "brushAsset": "brushes/Crayon.json"}}]})");
     },
     "brushes/brushes.json", "brushesDescriptors[1].brushTemplate.name"},
    {"ColourOutOfRange", [](auto& f) { WriteColors(f, "[1, 0, 0, 1]", "[1.5, 0, 0, 1]"); }, "colors/Box.json",
     "colors[0].color"},
    {"ColourWithoutTexture", [](auto& f) { WriteColors(f, R"(, "texture": null)", ""); }, "colors/Box.json",
     "colors[0].texture"},
    {"MissingColourIcon", [](auto& f) { f.Remove("icons/red.png"); }, "colors/Box.json",
     "colors[0].colorIcon"},
    {"CategoryOutOfOrder",
     [](auto& f) {
         // A category's displayOrder has to agree with its place in the list: the only entry is at
         // index 0, so 1 is refused.
         f.Write("categories.json",
                 Replace(test::AssetFixture::Categories(), R"("displayOrder": 0)", R"("displayOrder": 1)"));
     },
     "categories.json", "categories[0].displayOrder"},
    {"MissingMusic", [](auto& f) { f.Remove("music/Animals.wav"); }, "categories.json",
     "categories[0].music"},
    {"BrokenAnimation", [](auto& f) { f.Write("animations/CategorySelected.json", R"({"loop": 3})"); },
     "animations/CategorySelected.json", ""},
    {"AnimationPastTheSizeCap",
     [](auto& f) {
         // Valid JSON padded past the cap: read whole, it would load.
         f.Write("animations/CategorySelected.json",
                 R"({"playSound": true, "soundToPlay": "sounds/pop.wav")" +
                     std::string(std::size_t{5} << 20, ' ') + "}");
     },
     "animations/CategorySelected.json", ""},
    {"PictureBehindALink",
     [](auto& f) {
         // The link's target is a valid picture inside the assets folder, so neither a broken file
         // nor a path leaving the folder can explain the refusal; only the link is left.
         f.WritePng("elsewhere.png", 4, 4);
         // The old picture has to go first, because create_symlink throws when the path is already
         // taken.
         f.Remove("icons/red.png");
         std::filesystem::create_symlink(f.Root() / "elsewhere.png", f.Root() / "icons/red.png");
     },
     "colors/Box.json", "colors[0].colorIcon"},
    {"PictureThatIsAFifo",
     [](auto& f) {
         // mkfifo also fails on a path that exists, so the picture is removed beforehand.
         f.Remove("icons/red.png");
         // Nothing ever writes to this pipe, so a loader that opened it like a plain file would
         // wait for a writer and hang the test instead of failing it. A failed ASSERT here leaves
         // only the lambda; the test body still goes on to load.
         ASSERT_EQ(::mkfifo((f.Root() / "icons/red.png").c_str(), 0600), 0);
     },
     "colors/Box.json", "colors[0].colorIcon"},
    {"MissingCategoryAnimation",
     [](auto& f) {
         f.Write("categories.json", Replace(test::AssetFixture::Categories(),
                                            "animations/CategorySelected.json", "animations/Nope.json"));
     },
     "categories.json", "categories[0].animationOnSelected"},
    {"ImportedCategoryWithAPlaceOfItsOwn",
     [](auto& f) {
         // The added field is one that shipped categories carry, but it is refused for the
         // imported one, whose error path starts with category and has no index.
         f.Write("imported-category.json",
                 Replace(test::AssetFixture::ImportedCategory(), R"("key": "MyPages")",
                         R"("key": "MyPages", "displayOrder": 0)"));
     },
     "imported-category.json", "category.displayOrder"},
    {"ImportedCategoryMatchingShippedDrawings",
     [](auto& f) {
         // A drawing belongs to a category when its name contains the key, whatever the case. The
         // key Cat is found in Animals-Cat, so the imported category would also collect a shipped
         // page.
         f.Write("imported-category.json", Replace(test::AssetFixture::ImportedCategory(), "MyPages", "Cat"));
     },
     "imported-category.json", "category.key"},
    {"MissingAnimation", [](auto& f) { f.Remove("animations/DoneButtonShown.json"); },
     "animations/DoneButtonShown.json", ""},
    {"MissingUiRole",
     [](auto& f) { f.Write("ui.json", R"({"icons": {}, "sounds": {}, "font": "", "fontRegular": ""})"); },
     "ui.json", "icons.Undo"},
    {"MissingFont", [](auto& f) { f.Remove("fonts/Regular.otf"); }, "ui.json", "fontRegular"},
    // The catalogue is read ahead, while the files before it load, and its failure still comes after theirs.
    {"MissingFontBeforeABrokenCatalogue",
     [](auto& f) {
         f.Remove("fonts/Regular.otf");
         f.Write("drawings.json", R"({"allDrawings": [)");
     },
     "ui.json", "fontRegular"},
    {"RectangleAtTheIntegerLimit",
     [](auto& f) {
         // The part is 16 wide, so x + width would pass the largest 32-bit int. A check that added
         // them as ints would overflow, and a sum wrapped to a negative number would look smaller
         // than the sheet's width of 64.
         f.Write("pages/Animals-Cat.json", Replace(test::AssetFixture::PageTemplate(), R"("x": 20, "y": 0)",
                                                   R"("x": 2147483647, "y": 0)"));
     },
     "pages/Animals-Cat.json", "root.children[1].spriteRenderer.sprite.rect"},
    {"DeeplyNestedChildren",
     [](auto& f) {
         // Each level a complete node, so that a loader recursing over children would go all the way.
         const std::string open =
             R"([{"name": "N", "tag": "Untagged", "active": true, "localPosition": [0, 0, 0],
                                       "spriteRenderer": null, "children": )";
         // Builds 20000 openings, one empty list in the middle and 20000 closings. With a count of
         // one it would read [{ ..., "children": [] }], so the text stays balanced and only its
         // depth can be the reason for the refusal.
         std::string nested;
         for (int i = 0; i < 20000; ++i)
             nested += open;
         nested += "[]";
         for (int i = 0; i < 20000; ++i)
             nested += "}]";
         f.Write("pages/Animals-Cat.json", Replace(test::AssetFixture::PageTemplate(), R"("children": [] },)",
                                                   R"("children": )" + nested + "},"));
     },
     "pages/Animals-Cat.json", ""},
    {"NumberBeyondDouble",
     [](auto& f) {
         // 1e309 is well-formed JSON but lies above the largest double, about 1.8e308. The
         // expected field is empty, so the refusal is for the whole file and not for
         // pixelsPerUnit.
         f.Write("pages/Animals-Cat.json", Replace(test::AssetFixture::PageTemplate(),
                                                   R"("pixelsPerUnit": 16,)", R"("pixelsPerUnit": 1e309,)"));
     },
     "pages/Animals-Cat.json", ""},
    {"DrawingsWithoutACategory",
     [](auto& f) {
         // The name stands in the file twice, for the page and for its root, and the two have to
         // agree. The inner call changes the first occurrence, which leaves the second as the
         // first match for the outer call. Changing one alone would give an error about root.name
         // instead.
         f.Write("pages/Animals-Cat.json",
                 Replace(Replace(test::AssetFixture::PageTemplate(), R"("name": "Animals-Cat")",
                                 R"("name": "Birds-Cat")"),
                         R"("name": "Animals-Cat")", R"("name": "Birds-Cat")"));
     },
     "categories.json", "categories"},
};

class BrokenAssetsTest : public AssetLoadersTest, public ::testing::WithParamInterface<BrokenCase> {};

// The base fixture has written a sound folder by the time the body runs, so the damage always
// starts from files that load. An exception of another type is not caught here and fails the test.
TEST_P(BrokenAssetsTest, RefuseToStartWithOneErrorNamingTheFileAndTheField) {
    GetParam().breakIt(fixture);
    try {
        Load();
        FAIL() << "loaded";
    } catch (const AssetLoadError& error) {
        EXPECT_EQ(error.File(), GetParam().file) << error.what();
        EXPECT_EQ(error.Field(), GetParam().field) << error.what();
    }
    // The children are counted after a frame of zero length, so the check is about what remains
    // once a frame has run, not about the moment of the throw.
    scene.RunFrame(0);
    EXPECT_EQ(templates->ChildCount(), 0u) << "no template of a refused start stays behind";
}

// The case's name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenAssetsTest, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tintwell
