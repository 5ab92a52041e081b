/*
 * Paints strokes by setting up a shader material and blitting the paint layer onto itself for each
 * point. InitializeNewStroke finds the part's layer and rectangle and writes the values that hold
 * for the whole stroke; DrawStartPoint and DrawPoint turn a command's point into 0..1 over the
 * sheet and write that point's values before the blit. Points rely on the target, rectangle, layer
 * and material left by the stroke's start, so that has to run first. lastRotation is not reset
 * here when a stroke begins.
 */
#include "painting/ShaderBasedBrush.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/Screen.h"
#include "painting/BrushDrawKernel.h"
#include "painting/BrushDrawProperties.h"
#include "services/Utilities.h"

#include <algorithm>
#include <stdexcept>

namespace tintwell {

namespace Property = BrushDrawProperties;

void ShaderBasedBrush::InitializeNewStroke(StrokeCommand& strokeCommand) {
    // Must come first: the size worked out below reads the target and the layer set here, and a
    // missing part leaves both null.
    TakeStrokePart(strokeCommand.RootItem());
    try {
        if (!drawMaterial) {
            if (!brushAsset)
                throw std::logic_error("the brush has no asset");
            drawMaterial = std::make_shared<engine::Material>(brushAsset->drawShader);
        }
        // A positive size already in the command is kept. The negated test also sends NaN to be
        // worked out anew, and the result is stored in the command.
        if (!(strokeCommand.SizeOnLayer() > 0) && brushAsset)
            strokeCommand.SetSizeOnLayer(SizeOnLayer());
        strokeSizeOnLayer = strokeCommand.SizeOnLayer();
        UpdateDrawingMaterialAtNewStroke();
    } catch (const std::exception& error) {
        // The stroke goes on; its first point is still attempted.
        GetScene().GetCrashReporter().LogLine(DescribeForCrashReport());
        GetScene().GetCrashReporter().RecordException(error);
    }
}

// Without a renderer or a sprite the old targetRect stays, but the layer is null by then and
// PaintOnDrawMaterial returns before using the rectangle.
void ShaderBasedBrush::TakeStrokePart(engine::Object* part) {
    auto* renderer = part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
    targetItem = renderer;
    drawingRenderTexture = nullptr;
    if (!renderer || !renderer->sprite)
        return;
    drawingRenderTexture = LayerOf(*renderer);
    // The rectangle in pixels of the layer that is painted, which a restored painting may hold at
    // another size than the sheet: points are 0..1 over the sheet, so only the rectangle is scaled.
    const engine::RectInt rect = renderer->sprite->TextureRect();
    const engine::TextureBase& sheet = *renderer->sprite->GetTexture();
    const engine::TextureBase& layer = drawingRenderTexture ? *drawingRenderTexture : sheet;
    // For a sheet 2048 wide and a layer 1024 wide sx is 0.5, so a part at x 200 and 400 wide
    // becomes x 100 and 200 wide.
    const float sx = static_cast<float>(layer.Width()) / static_cast<float>(sheet.Width());
    const float sy = static_cast<float>(layer.Height()) / static_cast<float>(sheet.Height());
    targetRect = {static_cast<float>(rect.x) * sx, static_cast<float>(rect.y) * sy,
                  static_cast<float>(rect.width) * sx, static_cast<float>(rect.height) * sy};
}

std::shared_ptr<engine::RenderTexture> ShaderBasedBrush::LayerOf(const engine::SpriteRenderer& part) {
    return part.material ? std::dynamic_pointer_cast<engine::RenderTexture>(
                               part.material->GetTexture(engine::SpriteRenderer::RenderTextureProperty))
                         : nullptr;
}

float ShaderBasedBrush::SizeOnLayer() const {
    return SizeOnLayer(targetItem.Get(), drawingRenderTexture.get(), viewMagnification);
}

// Reads brushAsset unchecked, so callers test it first. With size 0.1, a screen side of 10 world
// units, magnification 1, 100 sheet pixels per unit and a layer half as wide as the sheet, the
// stamp is 50 layer pixels across; on a layer 1000 high that gives 0.05.
float ShaderBasedBrush::SizeOnLayer(const engine::SpriteRenderer* renderer,
                                    const engine::RenderTexture* layer, float magnification) const {
    const float size = brushAsset->size;
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!renderer || !renderer->sprite || !layer || !camera || layer->Height() <= 0)
        return size;
    const engine::Screen& screen = engine::Screen::Of(GetScene());
    const float side = static_cast<float>(std::min(screen.Width(), screen.Height()));
    const float sideInWorld = engine::Vector3::Distance(camera->ScreenToWorldPoint({0, 0, 0}),
                                                        camera->ScreenToWorldPoint({side, 0, 0}));
    const engine::Vector3 origin = renderer->GetTransform().Position();
    // A step of one world unit is measured through the part's own mapping; taking the distance
    // makes the direction of the step on the sheet irrelevant.
    const float sheetPixelsPerUnit =
        engine::Vector2::Distance(Utilities::TextureSpaceCoord(*renderer, origin),
                                  Utilities::TextureSpaceCoord(*renderer, origin + engine::Vector3{1, 0, 0}));
    const float layerPixelsPerSheetPixel =
        static_cast<float>(layer->Width()) / static_cast<float>(renderer->sprite->GetTexture()->Width());
    // Zero, negative and NaN magnifications count as 1.
    const float magnified = magnification > 0 ? magnification : 1;
    return size * sideInWorld * magnified * sheetPixelsPerUnit * layerPixelsPerSheetPixel /
           static_cast<float>(layer->Height());
}

void ShaderBasedBrush::PrepareFor(const engine::SpriteRenderer& part, float magnification) {
    const PaintBrushAsset* asset = brushAsset.get();
    if (!asset || asset->connectPoints || !asset->brushTexture || !asset->drawShader)
        return;
    // With another kind of kernel there are no stamps to make ahead, and without a layer there is
    // no size to make them for.
    const auto* stamps = dynamic_cast<const BrushDrawKernel*>(asset->drawShader->Kernel());
    const std::shared_ptr<engine::RenderTexture> layer = LayerOf(part);
    if (!stamps || !layer)
        return;
    // The diameter the kernel reads from the stroke's material, to the bit.
    const float diameter =
        SizeOnLayer(&part, layer.get(), magnification) * static_cast<float>(layer->Height());
    stamps->PrepareStamps(*asset->brushTexture, diameter, lastRotation,
                          asset->shouldRotateBrushAtDraw ? asset->rotationAmount : 0,
                          GetScene().GetScheduler().Workers());
}

// Runs while an error is being handled, so a missing material, asset or asset shader is written
// out as text instead of being dereferenced.
std::string ShaderBasedBrush::DescribeForCrashReport() const {
    const std::string material =
        drawMaterial ? "Material(" + drawMaterial->Shader()->Name() + ")" : std::string("null");
    const std::string asset =
        !brushAsset ? std::string("null")
                    : "PaintBrushAsset(" +
                          (brushAsset->drawShader ? brushAsset->drawShader->Name() : "no shader") + ")";
    return "drawMaterial:" + material + ", brushAsset:" + asset + ", brush name:" + GetObject().Name();
}

void ShaderBasedBrush::UpdateDrawingMaterialAtNewStroke() {
    // InitializeNewStroke catches this, logs it and lets the stroke go on.
    if (!drawMaterial || !brushAsset)
        throw std::logic_error("the draw material or the brush asset is missing");
    const PaintBrushAsset& asset = *brushAsset;
    drawMaterial->SetInt(Property::ShouldRevealTexture, asset.shouldRevealTexture ? 1 : 0);
    drawMaterial->SetInt(Property::ShouldConnectPoints, asset.connectPoints ? 1 : 0);
    if (asset.connectPoints)
        drawMaterial->SetFloat(Property::Crispness, asset.crispness);
    else
        drawMaterial->SetTexture(Property::Brush, asset.brushTexture);
    const auto& chosen = asset.PrefferedStrokeColor();
    if (asset.shouldRevealTexture && chosen && chosen->texture)
        drawMaterial->SetTexture(Property::RevealTexture, chosen->texture);
    drawMaterial->SetFloat(Property::Strength, asset.strength);
    drawMaterial->SetFloat(Property::Size, strokeSizeOnLayer);
}

void ShaderBasedBrush::DrawStartPoint(StrokeCommand& strokeCommand) {
    engine::SpriteRenderer* renderer = targetItem.Get();
    if (!renderer || !renderer->sprite)
        return;
    const engine::Vector2 p = Utilities::TextureSpaceUV(*renderer, strokeCommand.DrawnPoint());
    // The start point is passed as its own previous point, so a connecting brush gets a segment of
    // no length. The rotation is used as carried, without a step.
    PaintOnDrawMaterial(p, p, targetRect, strokeCommand.StrokeColor(), lastRotation);
}

void ShaderBasedBrush::DrawPoint(PointCommand& pointCommand) {
    engine::SpriteRenderer* renderer = targetItem.Get();
    if (!renderer || !renderer->sprite)
        return;
    const engine::Vector2 p = Utilities::TextureSpaceUV(*renderer, pointCommand.DrawnPoint());
    const engine::Vector2 q = Utilities::TextureSpaceUV(*renderer, pointCommand.PreviousDrawnPoint());
    // The turn is added before painting: from a carried 0 with an amount of 15 the start point is
    // drawn at 0, the next point at 15 and the one after at 30.
    if (brushAsset && brushAsset->shouldRotateBrushAtDraw)
        lastRotation += brushAsset->rotationAmount;
    PaintOnDrawMaterial(p, q, targetRect, CurrentStrokeCommand()->StrokeColor(), lastRotation);
}

void ShaderBasedBrush::PaintOnDrawMaterial(engine::Vector2 point, engine::Vector2 previousPoint,
                                           engine::Rect rect, engine::Color colour, float rotation) {
    // A stroke whose start found no layer or made no material ends up here at each point and
    // paints nothing.
    if (!drawingRenderTexture || !drawMaterial)
        return;
    UpdateDrawingMaterialAtDraw(point, previousPoint, rect, colour, rotation);
    try {
        engine::Graphics::Blit(*drawingRenderTexture, *drawingRenderTexture, *drawMaterial);
    } catch (const std::exception& error) {
        // A shader without a pass, say: the point is lost, never the stroke or the app.
        Utilities::PrintError(std::string("brush \"") + GetObject().Name() +
                              "\" cannot draw: " + error.what());
    }
}

void ShaderBasedBrush::UpdateDrawingMaterialAtDraw(engine::Vector2 point, engine::Vector2 previousPoint,
                                                   engine::Rect rect, engine::Color colour, float rotation) {
    drawMaterial->SetVector(Property::CurrentPoint, {point.x, point.y, 0, 0});
    drawMaterial->SetFloat(Property::BrushRotation, rotation);
    if (brushAsset && brushAsset->connectPoints)
        drawMaterial->SetVector(Property::PreviousPoint, {previousPoint.x, previousPoint.y, 0, 0});
    drawMaterial->SetVector(Property::Color, {colour.r, colour.g, colour.b, colour.a});
    // The pivot is the rectangle's centre: x 100, y 50, width 200 and height 80 give 200, 90.
    drawMaterial->SetVector(Property::SpriteRectanglePivot,
                            {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0, 0});
    drawMaterial->SetFloat(Property::SpriteRectangleWidth, rect.width);
    drawMaterial->SetFloat(Property::SpriteRectangleHeight, rect.height);
}

} // namespace tintwell
