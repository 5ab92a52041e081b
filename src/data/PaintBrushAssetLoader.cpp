/*
 * Turns one brush file into a PaintBrushAsset, checking each field as it is read, so a bad file
 * stops with an error at the first problem. Unknown members are refused up front, and every known
 * one must be present: a brush without a texture or sound says so with null. Rules that join two
 * fields run once the field they depend on has been read.
 */
#include "data/PaintBrushAssetLoader.h"

#include "data/AssetFolder.h"
#include "engine/gfx/ShaderRegistry.h"

namespace tintwell {

namespace {
// Lengths and times have no upper bound of their own; this one only keeps out absurd values.
constexpr float Huge = 1e6f;
} // namespace

std::shared_ptr<PaintBrushAsset> LoadPaintBrushAsset(AssetFolder& assets,
                                                     const engine::ShaderRegistry& shaders,
                                                     ColorsAssetsByPath& colorSets, std::string_view path,
                                                     const JsonNode* referrer) {
    // Held until the end of the function, because every node below points into this document.
    const auto document = assets.ReadJson(path, referrer);
    const JsonNode node = document->Root();
    node.ExpectOnly({"drawShader",
                     "shouldRevealTexture",
                     "colorsAsset",
                     "minDrawDistance",
                     "connectPoints",
                     "brushTexture",
                     "shouldRotateBrushAtDraw",
                     "rotationAmount",
                     "fillEmptySpaces",
                     "useDynamicFillRate",
                     "slowSpeedThreshold",
                     "minDrawDistanceAtHighSpeed",
                     "strength",
                     "crispness",
                     "size",
                     "hasSound",
                     "doNotPlayWhilePainting",
                     "brushSound",
                     "fadeDelay",
                     "minPitch",
                     "maxPitch",
                     "smoothTime"});
    auto brush = std::make_shared<PaintBrushAsset>();
    const JsonNode shader = node["drawShader"];
    // An unknown name leaves the pointer empty; the error is raised on the drawShader field and
    // quotes the name.
    brush->drawShader = shaders.Find(shader.String());
    if (!brush->drawShader)
        shader.Fail("names no registered shader: \"" + shader.String() + "\"");
    brush->shouldRevealTexture = node["shouldRevealTexture"].Bool();
    brush->colorsAsset = SharedColorsAsset(assets, colorSets, node["colorsAsset"]);
    // The small lower limit keeps the distance above zero: 0 fails with "must be in
    // 0.0001..1000000, not 0".
    brush->minDrawDistance = node["minDrawDistance"].FloatIn(1e-4f, Huge);
    brush->connectPoints = node["connectPoints"].Bool();
    // connectPoints must be read before this. A null texture passes when it is true and fails when
    // it is false.
    if (const JsonNode texture = node["brushTexture"]; !texture.IsNull())
        brush->brushTexture = assets.LoadTexture(texture);
    else if (!brush->connectPoints)
        texture.Fail("must name a stamp texture unless connectPoints is true");
    brush->shouldRotateBrushAtDraw = node["shouldRotateBrushAtDraw"].Bool();
    brush->rotationAmount = node["rotationAmount"].FloatIn(-360, 360);
    brush->fillEmptySpaces = node["fillEmptySpaces"].Bool();
    brush->useDynamicFillRate = node["useDynamicFillRate"].Bool();
    brush->slowSpeedThreshold = node["slowSpeedThreshold"].FloatIn(0, 1);
    brush->minDrawDistanceAtHighSpeed = node["minDrawDistanceAtHighSpeed"].FloatIn(1e-4f, Huge);
    brush->strength = node["strength"].FloatIn(0, 1);
    brush->crispness = node["crispness"].FloatIn(0, 1);
    brush->size = node["size"].FloatIn(1e-4f, Huge);
    brush->hasSound = node["hasSound"].Bool();
    brush->doNotPlayWhilePainting = node["doNotPlayWhilePainting"].Bool();
    // A named sound is loaded even when hasSound is false; null is refused when hasSound is true.
    if (const JsonNode sound = node["brushSound"]; !sound.IsNull())
        brush->brushSound = assets.LoadStreamedSound(sound);
    else if (brush->hasSound)
        sound.Fail("must name a sound when hasSound is true");
    brush->fadeDelay = node["fadeDelay"].FloatIn(0, Huge);
    brush->minPitch = node["minPitch"].FloatIn(0.01f, 4);
    brush->maxPitch = node["maxPitch"].FloatIn(0.01f, 4);
    brush->smoothTime = node["smoothTime"].FloatIn(0, Huge);
    // Each pitch has already passed its own range, so this compares the pair. Equal values pass;
    // 1.2 with 0.8 fails and is reported on maxPitch.
    if (brush->minPitch > brush->maxPitch)
        node["maxPitch"].Fail("must not be below minPitch");
    return brush;
}

} // namespace tintwell
