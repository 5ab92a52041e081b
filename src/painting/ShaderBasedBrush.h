#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/RenderTexture.h"
#include "engine/gfx/SpriteRenderer.h"
#include "painting/BrushBase.h"

#include <memory>

namespace tintwell {

// The brush that draws a point by running the asset's draw shader over the paint layer, with the
// point, the previous point, the colour and the part's rectangle as shader properties. The pass
// is the engine's region-limited in-place blit: the same pixels as a pass over the whole layer into
// a temporary copied back, at the cost of what the stamp touches.
class ShaderBasedBrush : public engine::ComponentOf<ShaderBasedBrush, BrushBase> {
public:
    std::shared_ptr<engine::RenderTexture> drawingRenderTexture;
    engine::Handle<engine::SpriteRenderer> targetItem;
    std::shared_ptr<engine::Material> drawMaterial;
    engine::Rect targetRect;
    float lastRotation = 0;

    // Draws one point: points in 0..1 over the sheet, the rectangle in sheet pixels.
    void PaintOnDrawMaterial(engine::Vector2 point, engine::Vector2 previousPoint, engine::Rect rect,
                             engine::Color colour, float rotation);
    // A stamping brush has its stamp's masks made on the workers, at its size on the part's layer, for
    // every turn its strokes take.
    void PrepareFor(const engine::SpriteRenderer& part, float magnification) override;

protected:
    void InitializeNewStroke(StrokeCommand& strokeCommand) override;
    void DrawStartPoint(StrokeCommand& strokeCommand) override;
    void DrawPoint(PointCommand& pointCommand) override;
    float CarriedRotation() const override { return lastRotation; }
    void SetCarriedRotation(float rotation) override { lastRotation = rotation; }

    // Throws when there is no material or no asset to take the values from.
    virtual void UpdateDrawingMaterialAtNewStroke();
    virtual void UpdateDrawingMaterialAtDraw(engine::Vector2 point, engine::Vector2 previousPoint,
                                             engine::Rect rect, engine::Color colour, float rotation);

private:
    // The stroke's part, its paint layer and its rectangle in the layer's pixels.
    void TakeStrokePart(engine::Object* part);
    // The asset's size is the stamp's diameter as a share of the screen's shorter side, so that a brush
    // covers the same on every page however many sheet pixels a page gives a world unit; the shader
    // takes a share of the layer's height. Without a camera the asset's value goes as it is.
    float SizeOnLayer() const;
    float SizeOnLayer(const engine::SpriteRenderer* renderer, const engine::RenderTexture* layer,
                      float magnification) const;
    // The paint layer a part shows, if any.
    static std::shared_ptr<engine::RenderTexture> LayerOf(const engine::SpriteRenderer& part);
    std::string DescribeForCrashReport() const;

    float strokeSizeOnLayer = 0;
};

} // namespace tintwell
