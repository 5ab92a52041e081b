/*
 * Builds an inactive tree of scene objects from a template document, with sprites cut from a
 * single sheet. The page's own fields are checked first: the sheet and its size, the scale, the
 * name and the optional twin. Only then does the tree get built, one recursive call for each node,
 * so an error in the page's fields leaves no object in the scene. A failure inside the tree
 * travels up to the root's call, which destroys what was built and passes the error on.
 */
#include "data/ArtworkTemplateLoader.h"

#include "data/AssetFolder.h"
#include "engine/core/Scene.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/gfx/SpriteRenderer.h"

namespace tintwell {

namespace {

// What every node of one template shares. It holds references and serves only while the tree is
// being built.
struct PageContext {
    AssetFolder& assets;
    engine::Scene& scene;
    std::shared_ptr<engine::Texture> sheet;
    float pixelsPerUnit;
};

// Cuts one part's sprite out of the shared sheet. A missing fit is reported on the rectangle's own
// node, so the error points at the part.
std::shared_ptr<engine::Sprite> ReadSprite(const JsonNode& node, const PageContext& page) {
    node.ExpectOnly({"rect", "pivot", "pixelsPerUnit"});
    const JsonNode rectNode = node["rect"];
    rectNode.ExpectOnly({"x", "y", "width", "height"});
    // On a sheet 100 wide, a part 30 wide may start at x = 70 at most. A part 120 wide leaves -20,
    // which no x from 0 up can satisfy, so it is refused too.
    const engine::RectInt rect{rectNode["x"].Int(), rectNode["y"].Int(), rectNode["width"].Int(),
                               rectNode["height"].Int()};
    // Compared as the sides' room left so that x + width cannot overflow.
    if (rect.Empty() || rect.x < 0 || rect.y < 0 || rect.x > page.sheet->Width() - rect.width ||
        rect.y > page.sheet->Height() - rect.height)
        rectNode.Fail("must be a non-empty rectangle inside the " + std::to_string(page.sheet->Width()) +
                      " x " + std::to_string(page.sheet->Height()) + " sheet");
    const JsonNode pivotNode = node["pivot"];
    pivotNode.ExpectOnly({"x", "y"});
    const engine::Vector2 pivot{pivotNode["x"].Float(), pivotNode["y"].Float()};
    const JsonNode ppuNode = node["pixelsPerUnit"];
    const float pixelsPerUnit = ppuNode.Float();
    // An exact comparison works because both numbers are read from the file through the same
    // Float().
    if (pixelsPerUnit != page.pixelsPerUnit)
        ppuNode.Fail("must be the page's " + std::to_string(page.pixelsPerUnit));
    return engine::Sprite::Create(page.sheet, rect, pivot, pixelsPerUnit);
}

void ReadSpriteRenderer(const JsonNode& node, engine::Object& object, const PageContext& page) {
    node.ExpectOnly({"sprite", "sortingLayer", "sortingOrder", "color"});
    auto* renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer->sprite = ReadSprite(node["sprite"], page);
    const JsonNode layer = node["sortingLayer"];
    const int layerId = engine::SortingLayers::Of(page.scene).NameToID(layer.String());
    // A negative ID stands for an unknown layer name, so it must not reach the renderer.
    if (layerId < 0)
        layer.Fail("names no sorting layer: \"" + layer.String() + "\"");
    renderer->sortingLayerID = layerId;
    renderer->sortingOrder = node["sortingOrder"].Int();
    renderer->color = node["color"].Color();
}

engine::Object* ReadNode(const JsonNode& node, engine::Object* parent, const PageContext& page, bool isRoot) {
    node.ExpectOnly({"name", "tag", "active", "localPosition", "spriteRenderer", "children"});
    // The name is read before the object is created, so a bad name leaves nothing behind from this
    // call.
    engine::Object* object = page.scene.CreateObject(node["name"].String(), parent);
    // The template itself stays inactive, and goes so before anything is added to it, so that no
    // component of a template ever wakes; its copies are made active.
    if (isRoot)
        object->SetActive(false);
    try {
        object->SetTag(node["tag"].String());
        // Read for the root as well, where it is checked but not applied: a template stays
        // inactive whatever its file says.
        const bool active = node["active"].Bool();
        object->GetTransform().SetLocalPosition(node["localPosition"].Vector3());
        if (const JsonNode renderer = node["spriteRenderer"]; !renderer.IsNull())
            ReadSpriteRenderer(renderer, *object, page);
        for (const JsonNode& child : node["children"].Elements())
            ReadNode(child, object, page, false);
        // Applied last, once the part has its renderer and its children.
        if (!isRoot)
            object->SetActive(active);
    } catch (...) {
        // Only the root's call cleans up. A nested call just rethrows, so the tree is destroyed
        // once and as a whole.
        if (isRoot)
            page.scene.Destroy(object);
        throw;
    }
    return object;
}

} // namespace

ArtworkTemplate LoadArtworkTemplate(AssetFolder& assets, engine::Scene& scene, std::string_view path,
                                    engine::Object* parent, const JsonNode* referrer) {
    // The document is a temporary that lives until the end of this statement, which covers the
    // whole build.
    return BuildArtworkTemplate(assets, scene, *assets.ReadJson(path, referrer), parent);
}

ArtworkTemplate BuildArtworkTemplate(AssetFolder& assets, engine::Scene& scene, const JsonDocument& document,
                                     engine::Object* parent, std::optional<engine::ImageSize> sheetSize) {
    const JsonNode page = document.Root();
    page.ExpectOnly(
        {"name", "sheet", "sheetWidth", "sheetHeight", "pixelsPerUnit", "root", "coloredVersion"});
    ArtworkTemplate artwork;
    const JsonNode sheetField = page["sheet"];
    // A size that is passed in saves reading the sheet's header again.
    artwork.sheet =
        sheetSize ? assets.LoadTexture(sheetField.String(), *sheetSize) : assets.LoadTexture(sheetField);
    const int width = page["sheetWidth"].Int(), height = page["sheetHeight"].Int();
    // Settled before the tree is built, because every part's rectangle is checked against the
    // loaded sheet's size.
    if (artwork.sheet->Width() != width || artwork.sheet->Height() != height)
        sheetField.Fail("is " + std::to_string(artwork.sheet->Width()) + " x " +
                        std::to_string(artwork.sheet->Height()) + " pixels, not the " +
                        std::to_string(width) + " x " + std::to_string(height) + " the file gives");
    const JsonNode ppuNode = page["pixelsPerUnit"];
    const float pixelsPerUnit = ppuNode.Float();
    // Written as a negation so that NaN, which fails every comparison, is refused along with zero
    // and negative values.
    if (!(pixelsPerUnit > 0))
        ppuNode.Fail("must be positive");
    const std::string name = page["name"].String();
    const JsonNode rootNode = page["root"];
    if (rootNode["name"].String() != name)
        rootNode["name"].Fail("must equal the template's name \"" + name + "\"");
    if (page.Has("coloredVersion")) {
        const JsonNode twin = page["coloredVersion"];
        artwork.coloredVersion = twin.String();
        // Only the path is checked here and the result is dropped; the twin itself is not loaded.
        assets.Resolve(artwork.coloredVersion, &twin);
    }
    artwork.root = ReadNode(rootNode, parent, PageContext{assets, scene, artwork.sheet, pixelsPerUnit}, true);
    return artwork;
}

} // namespace tintwell
