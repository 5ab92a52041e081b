/*
 * Builds small sets of asset files in a temporary folder that lives as long as the fixture. The
 * writers take paths relative to that folder, and the static functions return JSON texts that a
 * test can write as they are or alter first. These texts refer to each other and to pictures and
 * sounds by path, and WriteMiniAssets writes a set in which those paths lead to files. Assets
 * opens the folder on first use, so a test can put its files in place beforehand.
 */
#include "AssetFixture.h"

#include "engine/io/PngCodec.h"

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace tintwell::test {

namespace {
// The process id keeps test processes that run side by side apart, and the counter does so for
// fixtures within one process: process 4711 gets tintwell-assets-4711-0, then -1.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter = 0;
    auto folder = std::filesystem::path(::testing::TempDir()) /
                  ("tintwell-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a run that ended without its destructors may have left a folder
    // of this name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Creates the folders on the way and replaces a file that already exists. The stream is a
// temporary, closed at the end of the statement, so the bytes can be read back as soon as this
// returns.
void WriteBytes(const std::filesystem::path& file, const void* data, std::size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
} // namespace

AssetFixture::AssetFixture() : root(FreshFolder()) {}

AssetFixture::~AssetFixture() {
    // The AssetFolder goes first, while the files it was opened on still exist.
    assets.reset();
    std::filesystem::remove_all(root);
}

// Later calls return the same folder object, and the reference holds until the fixture is
// destroyed.
AssetFolder& AssetFixture::Assets() {
    if (!assets)
        assets = std::make_unique<AssetFolder>(root);
    return *assets;
}

// `path` must be relative, since joining an absolute path to the root would drop the root.
void AssetFixture::Write(std::string_view path, std::string_view text) const {
    WriteBytes(root / path, text.data(), text.size());
}

// Paints an opaque white rectangle and leaves a border of `inset` pixels as the new image had it.
// With 64 x 32 and an inset of 2, x 2 to 61 and y 2 to 29 turn white. A negative inset paints
// nothing, and so does one of half the shorter side or more.
void AssetFixture::WritePng(std::string_view path, int width, int height, int inset) const {
    engine::Image image(width, height);
    for (int y = inset; inset >= 0 && y < height - inset; ++y)
        for (int x = inset; x < width - inset; ++x)
            image.SetPixel(x, y, {255, 255, 255, 255});
    const auto bytes = engine::EncodePng(image);
    WriteBytes(root / path, bytes.data(), bytes.size());
}

// The lengths in the header are fixed numbers in the table, so a change in the number of samples
// has to be made there as well.
void AssetFixture::WriteSound(std::string_view path) const {
    // 16-bit mono PCM at 8 kHz, eight samples of silence.
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 52, 0, 0,   0,   'W', 'A',  'V',  'E', 'f', 'm',  't',
                                 ' ', 16,  0,   0,   0,  1, 0,   1,   0,   0x40, 0x1f, 0,   0,   0x80, 0x3e,
                                 0,   0,   2,   0,   16, 0, 'd', 'a', 't', 'a',  16,   0,   0,   0,    0,
                                 0,   0,   0,   0,   0,  0, 0,   0,   0,   0,    0,    0,   0,   0,    0};
    WriteBytes(root / path, wav, sizeof(wav));
}

// A file that isn't there is no error, but a folder that still has something in it makes this
// throw.
void AssetFixture::Remove(std::string_view path) const {
    std::filesystem::remove(root / path);
}

// A page of two regions and an outline, cut from one 64 x 32 sheet. At 16 pixels per unit a region
// is 1 x 1 unit about its centre: Region01 covers x -1.5 to -0.5 and Region02 -0.5 to 0.5, so they
// meet at -0.5. The outline is 4 x 1 units and has the highest sorting order. In the sheet the
// three rects don't overlap, and the outline has the rows from 16 up to itself.
std::string AssetFixture::PageTemplate() {
    return R"({
  "name": "Animals-Cat", "sheet": "pages/Animals-Cat.png", "sheetWidth": 64, "sheetHeight": 32,
  "pixelsPerUnit": 16,
  "root": { "name": "Animals-Cat", "tag": "Untagged", "active": true, "localPosition": [0, 0, 0],
    "spriteRenderer": null,
    "children": [
      { "name": "Region01", "tag": "Untagged", "active": true, "localPosition": [-1, 0.5, 0],
        "spriteRenderer": { "sprite": { "rect": { "x": 0, "y": 0, "width": 16, "height": 16 },
                                        "pivot": { "x": 0.5, "y": 0.5 }, "pixelsPerUnit": 16 },
                            "sortingLayer": "Default", "sortingOrder": 1, "color": [1, 1, 1, 1] },
        "children": [] },
      { "name": "Region02", "tag": "Untagged", "active": true, "localPosition": [0, 0.5, 0],
        "spriteRenderer": { "sprite": { "rect": { "x": 20, "y": 0, "width": 16, "height": 16 },
                                        "pivot": { "x": 0.5, "y": 0.5 }, "pixelsPerUnit": 16 },
                            "sortingLayer": "Default", "sortingOrder": 2, "color": [1, 1, 1, 1] },
        "children": [] },
      { "name": "Outline", "tag": "Untagged", "active": true, "localPosition": [0, 0, 0],
        "spriteRenderer": { "sprite": { "rect": { "x": 0, "y": 16, "width": 64, "height": 16 },
                                        "pivot": { "x": 0.5, "y": 0.5 }, "pixelsPerUnit": 16 },
                            "sortingLayer": "Default", "sortingOrder": 3, "color": [1, 1, 1, 1] },
        "children": [] }
    ] }
})";
}

// Three files in a chain: the catalogue names the page, and the page names its sheet. The
// picture's size has to agree with sheetWidth and sheetHeight in PageTemplate.
void AssetFixture::WriteOnePageCatalogue() const {
    Write("drawings.json", R"({"allDrawings": [{"artWorkTemplate": "pages/Animals-Cat.json"}]})");
    Write("pages/Animals-Cat.json", PageTemplate());
    WritePng("pages/Animals-Cat.png", 64, 32, 2);
}

// Refers to a colour set, a stamp texture and a sound. WriteMiniAssets writes all three; a test
// that uses this text by itself has to see to them.
std::string AssetFixture::BrushAsset() {
    return R"({
  "drawShader": "Tintwell/BrushDraw", "shouldRevealTexture": false, "colorsAsset": "colors/Box.json",
  "minDrawDistance": 0.06, "connectPoints": false, "brushTexture": "textures/stamp.png",
  "shouldRotateBrushAtDraw": true, "rotationAmount": 37.0, "fillEmptySpaces": false, "useDynamicFillRate": true,
  "slowSpeedThreshold": 0.3, "minDrawDistanceAtHighSpeed": 0.16, "strength": 0.85, "crispness": 0.0,
  "size": 0.03, "hasSound": true, "doNotPlayWhilePainting": false, "brushSound": "sounds/brush.wav",
  "fadeDelay": 0.15, "minPitch": 0.85, "maxPitch": 1.15, "smoothTime": 0.06
})";
}

// One entry of each kind: a plain colour with a null texture, and a textured one with isColor
// false.
std::string AssetFixture::ColorSet() {
    return R"({"colors": [
  {"colorIcon": "icons/red.png", "colorIconIsCircular": true, "isColor": true, "color": [1, 0, 0, 1], "texture": null},
  {"colorIcon": "icons/gold.png", "colorIconIsCircular": false, "isColor": false, "color": [1, 0.8, 0.2, 1],
   "texture": "textures/gold.png"}
]})";
}

std::string AssetFixture::Categories() {
    return R"({"categories": [{"key": "Animals", "displayOrder": 0,
        "frameColor": [0.98, 0.62, 0.25, 1.0], "backButton": "icons/back.png", "carouselPicture": "icons/cat.png",
        "music": "music/Animals.wav", "animationOnSelected": "animations/CategorySelected.json"}]})";
}

// Differs from Categories in shape: a single object under "category" instead of a list, and no
// displayOrder. It shares the pictures, music and animation of the Animals category, so it needs
// no files of its own.
std::string AssetFixture::ImportedCategory() {
    return R"({"category": {"key": "MyPages",
        "frameColor": [0.3, 0.7, 0.5, 1.0], "backButton": "icons/back.png", "carouselPicture": "icons/cat.png",
        "music": "music/Animals.wav", "animationOnSelected": "animations/CategorySelected.json"}})";
}

// Nothing is read back here, so the files can be written in any order; what counts is that each
// path named in a JSON text has its file. A new path in one of those texts needs a matching write
// below.
void AssetFixture::WriteMiniAssets() const {
    WriteOnePageCatalogue();
    std::string icons;
    for (const char* role : {"Undo", "Clean", "Done", "Back", "MusicOn", "MusicOff", "SoundOn", "SoundOff",
                             "Lock", "Star", "Gift", "MagicWand"}) {
        // All roles share one picture. The separator goes before every entry but the first, as
        // JSON allows no trailing comma: "Undo": "icons/ui.png", "Clean": "icons/ui.png" and so
        // on.
        icons += std::string(icons.empty() ? "" : ", ") + "\"" + role + "\": \"icons/ui.png\"";
    }
    Write("ui.json",
          "{\"icons\": {" + icons + R"(}, "sounds": {"pop": "sounds/pop.wav", "click": "sounds/pop.wav",
        "strokeEnd": "sounds/pop.wav"}, "font": "fonts/Bold.otf", "fontRegular": "fonts/Regular.otf"})");
    for (const char* icon : {"icons/ui.png", "icons/red.png", "icons/gold.png", "icons/cat.png",
                             "icons/back.png", "icons/brush.png", "textures/stamp.png", "textures/gold.png"})
        WritePng(icon, 8, 8, 1);
    WriteSound("sounds/pop.wav");
    WriteSound("sounds/brush.wav");
    WriteSound("music/Animals.wav");
    // The fonts hold a word of plain text, so this set suits only code that doesn't parse them.
    Write("fonts/Bold.otf", "font");
    Write("fonts/Regular.otf", "font");
    for (const char* use :
         {"BrushItemSelected", "BrushItemDeselected", "ColorItemSelected", "CategorySelected",
          "DoneButtonShown", "DoneButtonPressed", "ParentalGateWrongAnswer", "CrossPromoShown"})
        Write("animations/" + std::string(use) + ".json",
              R"({"playSound": true, "soundToPlay": "sounds/pop.wav"})");
    Write("categories.json", Categories());
    Write("imported-category.json", ImportedCategory());
    // Start of the brush chain: this list names brushes/Crayon.json, which names colors/Box.json,
    // which names the red and gold pictures written above.
    Write("brushes/brushes.json",
          R"({"brushesDescriptors": [{"isDefault": true, "brushIcon": "icons/brush.png",
        "brushTemplate": {"name": "Crayon", "brushAsset": "brushes/Crayon.json"}}]})");
    Write("brushes/Crayon.json", BrushAsset());
    Write("colors/Box.json", ColorSet());
}

} // namespace tintwell::test
