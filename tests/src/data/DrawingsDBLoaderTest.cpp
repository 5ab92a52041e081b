/*
 * Loads a catalogue of page templates from a temporary folder and checks the object trees it
 * becomes, or the one error a damaged catalogue gives. The catalogue names page files, a page file
 * names its picture sheet, and the loader turns each page into an inactive object under the
 * templates node with one sprite per part. Damage is done to the folder before Load, and the
 * checks after a refusal look at the same templates node.
 */
#include "data/DrawingsDBLoader.h"

#include "AssetFixture.h"
#include "data/AssetLoadError.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteRenderer.h"

#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace tintwell {
namespace {

// Touches the first match only. This is why many cases below pass a longer `from` than the value
// they change: the extra text selects the right part of the page. A text that is not found fails
// the test and is returned unchanged.
std::string Replace(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The templates node is made by the scene, so scene has to stay declared before it. The
// constructor only writes the files; a test reads them when it calls Load.
class DrawingsDBLoaderTest : public ::testing::Test {
protected:
    DrawingsDBLoaderTest() { fixture.WriteOnePageCatalogue(); }

    DrawingsDB Load() { return LoadDrawingsDB(fixture.Assets(), scene, templates); }

    test::AssetFixture fixture;
    engine::Scene scene;
    engine::Object* templates = scene.CreateObject("Templates");
};

// The page has three children: two parts and, last, the outline. The page itself is inactive while
// its children are active, so switching on the one root is enough to show a whole page.
TEST_F(DrawingsDBLoaderTest, TemplatesAreInactiveTreesOfSpritePartsCutFromOneSheet) {
    DrawingsDB db = Load();
    ASSERT_EQ(db.allDrawings.size(), 1u);
    engine::Object* cat = db.allDrawings[0].artWorkTemplate.Get();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->Name(), "Animals-Cat");
    EXPECT_EQ(cat->Parent(), templates);
    EXPECT_FALSE(cat->ActiveSelf());
    EXPECT_EQ(cat->Tag(), "Untagged");
    ASSERT_EQ(cat->ChildCount(), 3u);

    const engine::Object* region = cat->Child(1);
    EXPECT_EQ(region->Name(), "Region02");
    EXPECT_TRUE(region->ActiveSelf());
    EXPECT_EQ(region->GetTransform().LocalPosition(), (engine::Vector3{0, 0.5f, 0}));
    const auto* renderer = region->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The rectangle is in pixels of the sheet, 16 by 16 starting at x 20, whereas the position
    // above is in world units; at 16 pixels per unit the part is one unit wide.
    EXPECT_EQ(renderer->sprite->TextureRect(), (engine::RectInt{20, 0, 16, 16}));
    EXPECT_EQ(renderer->sprite->NormalizedPivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(renderer->sprite->PixelsPerUnit(), 16);
    EXPECT_EQ(renderer->sortingOrder, 2);
    EXPECT_EQ(renderer->sortingLayerID, engine::SortingLayers::DefaultId);

    const auto* outline = cat->Child(2)->GetComponent<engine::SpriteRenderer>();
    // Compares pointers: parts cut from one sheet share its texture and do not each hold a copy.
    EXPECT_EQ(outline->sprite->GetTexture(), renderer->sprite->GetTexture()) << "one texture per sheet";
    EXPECT_EQ(outline->sprite->GetTexture()->Width(), 64);
}

// The tag is changed on the template after loading, and the copy made afterwards has it. The
// template is inactive, yet the copy comes out active, so the caller need not switch it on.
TEST_F(DrawingsDBLoaderTest, ACopyOfATemplateIsActiveAndCarriesItsTag) {
    DrawingsDB db = Load();
    engine::Object* cat = db.allDrawings[0].artWorkTemplate.Get();
    cat->SetTag("UserModified");
    engine::Object* copy = scene.Instantiate(*cat, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(copy->Tag(), "UserModified");
    EXPECT_EQ(copy->Name(), "Animals-Cat");
}

// An empty field stands for an error about the file as a whole. The name labels the case in the
// test's name and in printed failures.
struct BrokenCase {
    const char* name;
    std::function<void(const test::AssetFixture&)> breakIt;
    const char* file;
    const char* field;
    friend void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }
};

// Rewrites the page from the untouched template, so calls do not add up. Where `from` spans
// several lines, its line breaks and indentation have to match the template's text exactly.
void WritePage(const test::AssetFixture& fixture, std::string_view from, std::string_view to) {
    fixture.Write("pages/Animals-Cat.json", Replace(test::AssetFixture::PageTemplate(), from, to));
}

// A bad reference is reported at the place that makes it: a missing sheet is an error of the
// page's sheet field, and a missing page one of the catalogue's entry. Indices count from 0, so
// root.children[1] is the second part, the one with sortingOrder 2 and x 20.
const BrokenCase brokenCases[] = {
    {"MissingCatalogue", [](auto& f) { f.Remove("drawings.json"); }, "drawings.json", ""},
    {"MalformedCatalogue", [](auto& f) { f.Write("drawings.json", R"({"allDrawings": [)"); }, "drawings.json",
     ""},
    {"MissingTemplateFile",
     [](auto& f) {
         f.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "pages/Nope.json"}]})");
     },
     "drawings.json", "allDrawings[0].artWorkTemplate"},
    {"TemplateOutsideTheFolder",
     [](auto& f) { f.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "../Cat.json"}]})"); },
     "drawings.json", "allDrawings[0].artWorkTemplate"},
    {"UnknownCatalogueField",
     [](auto& f) { f.Write("drawings.json", R"({"allDrawings": [], "drawings": []})"); }, "drawings.json",
     "drawings"},
    {"MissingSheetField", [](auto& f) { WritePage(f, R"("sheet": "pages/Animals-Cat.png",)", ""); },
     "pages/Animals-Cat.json", "sheet"},
    {"MissingSheetFile", [](auto& f) { f.Remove("pages/Animals-Cat.png"); }, "pages/Animals-Cat.json",
     "sheet"},
    {"SheetOfAnotherSize", [](auto& f) { f.WritePng("pages/Animals-Cat.png", 32, 32); },
     "pages/Animals-Cat.json", "sheet"},
    {"SheetThatIsNoPng", [](auto& f) { f.Write("pages/Animals-Cat.png", "not a picture"); },
     "pages/Animals-Cat.json", "sheet"},
    {"SortingOrderAsText", [](auto& f) { WritePage(f, R"("sortingOrder": 2)", R"("sortingOrder": "2")"); },
     "pages/Animals-Cat.json", "root.children[1].spriteRenderer.sortingOrder"},
    {"PositionWithTwoNumbers",
     [](auto& f) { WritePage(f, R"("localPosition": [0, 0.5, 0])", R"("localPosition": [0, 0.5])"); },
     "pages/Animals-Cat.json", "root.children[1].localPosition"},
    {"RectangleLeavingTheSheet", [](auto& f) { WritePage(f, R"("x": 20, "y": 0)", R"("x": 60, "y": 0)"); },
     "pages/Animals-Cat.json", "root.children[1].spriteRenderer.sprite.rect"},
    {"UnknownSortingLayer",
     [](auto& f) {
         // The sorting order is part of the searched text because it marks the second part; the
         // layer alone would match an earlier one.
         WritePage(f, R"("sortingLayer": "Default", "sortingOrder": 2)",
                   R"("sortingLayer": "Sky", "sortingOrder": 2)");
     },
     "pages/Animals-Cat.json", "root.children[1].spriteRenderer.sortingLayer"},
    {"ColourOutOfRange",
     [](auto& f) {
         WritePage(f, R"("sortingOrder": 2, "color": [1, 1, 1, 1])",
                   R"("sortingOrder": 2, "color": [1, 2, 1, 1])");
     },
     "pages/Animals-Cat.json", "root.children[1].spriteRenderer.color"},
    {"PartOfAnotherResolution",
     [](auto& f) {
         // The rectangle at x 20 selects the second part. Its 32 pixels per unit differ from the
         // page's 16, and parts have to use the page's resolution.
         WritePage(f, R"("x": 20, "y": 0, "width": 16, "height": 16 },
                                        "pivot": { "x": 0.5, "y": 0.5 }, "pixelsPerUnit": 16)",
                   R"("x": 20, "y": 0, "width": 16, "height": 16 },
                                        "pivot": { "x": 0.5, "y": 0.5 }, "pixelsPerUnit": 32)");
     },
     "pages/Animals-Cat.json", "root.children[1].spriteRenderer.sprite.pixelsPerUnit"},
    {"PageWithoutResolution",
     [](auto& f) {
         // Including the line break and "root" picks the page's own pixelsPerUnit and not that of
         // a part.
         WritePage(f, R"("pixelsPerUnit": 16,
  "root")",
                   R"("pixelsPerUnit": 0,
  "root")");
     },
     "pages/Animals-Cat.json", "pixelsPerUnit"},
    {"RootNamedOtherwise",
     [](auto& f) {
         WritePage(f, R"("root": { "name": "Animals-Cat")", R"("root": { "name": "Animals-Dog")");
     },
     "pages/Animals-Cat.json", "root.name"},
    // The templates are read together, and their failures still come in the catalogue's order.
    {"MissingTemplateBeforeAMalformedEntry",
     [](auto& f) {
         // Entry 0 is sound, 1 names a missing file and 2 has a wrong field. The error has to be
         // that of entry 1, and the sound page before it must leave nothing behind either.
         f.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "pages/Animals-Cat.json"},
                                                      {"artWorkTemplate": "pages/Nope.json"},
                                                      {"artWork": "pages/Animals-Cat.json"}]})");
     },
     "drawings.json", "allDrawings[1].artWorkTemplate"},
    {"MalformedEntryBeforeAMissingTemplate",
     [](auto& f) {
         // The mirror of the case above: the malformed entry now comes first, so its error wins
         // over the missing file.
         f.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": 7},
                                                      {"artWorkTemplate": "pages/Nope.json"}]})");
     },
     "drawings.json", "allDrawings[0].artWorkTemplate"},
    {"BrokenTemplateAfterAMissingOne",
     [](auto& f) {
         // The second page has an error of its own, in its sortingOrder, but the missing page
         // stands before it in the catalogue and is the one reported.
         WritePage(f, R"("sortingOrder": 2)", R"("sortingOrder": "2")");
         f.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "pages/Nope.json"},
                                                      {"artWorkTemplate": "pages/Animals-Cat.json"}]})");
     },
     "drawings.json", "allDrawings[0].artWorkTemplate"},
    {"TwoTemplatesOfOneName",
     [](auto& f) {
         // The same page listed twice gives two templates of one name. The second entry is blamed,
         // since the first was valid on its own.
         f.Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "pages/Animals-Cat.json"},
                                                      {"artWorkTemplate": "pages/Animals-Cat.json"}]})");
     },
     "drawings.json", "allDrawings[1].artWorkTemplate"},
};

class BrokenCatalogueTest : public DrawingsDBLoaderTest, public ::testing::WithParamInterface<BrokenCase> {};

// The message is checked as well as the two accessors: what() has to contain the file's name, so
// that a log line alone tells where to look.
TEST_P(BrokenCatalogueTest, IsRefusedWithOneErrorNamingTheFileAndTheField) {
    GetParam().breakIt(fixture);
    try {
        Load();
        FAIL() << "loaded";
    } catch (const AssetLoadError& error) {
        EXPECT_EQ(error.File(), GetParam().file) << error.what();
        EXPECT_EQ(error.Field(), GetParam().field) << error.what();
        EXPECT_NE(std::string(error.what()).find(GetParam().file), std::string::npos);
    }
    // One empty frame runs before the count, so the check concerns the state after a frame and not
    // the moment of the throw.
    scene.RunFrame(0);
    EXPECT_EQ(templates->ChildCount(), 0u) << "nothing half-loaded stays behind";
}

// GoogleTest builds test names from these, so they must differ and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BrokenCatalogueTest, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The constructor itself throws, before any file is asked for, so an AssetFolder object always had
// a folder when it was made.
TEST(AssetFolderTest, AFolderThatIsNotThereIsRefused) {
    EXPECT_THROW(AssetFolder(std::filesystem::path(::testing::TempDir()) / "no-such-assets-folder"),
                 AssetLoadError);
}

} // namespace
} // namespace tintwell
