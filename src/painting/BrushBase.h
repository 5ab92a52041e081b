#pragma once

#include "data/PaintBrushAsset.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "painting/PointCommand.h"
#include "painting/StrokeCommand.h"

#include <memory>

namespace engine {
class SpriteRenderer;
}

namespace tintwell {

// A brush: it owns the stroke state and decides, point by point, whether a point is drawn and where
// (the stroke spacing). Concrete brushes draw. One live copy per brush name (BrushFactory).
class BrushBase : public engine::Component {
public:
    // Shared with the template the live brush was copied from.
    std::shared_ptr<PaintBrushAsset> brushAsset;
    // How much the view magnifies the page when a stroke starts: a brush keeps its size on the page
    // (it looks bigger zoomed in, as paper does), so its size is measured at the page's 1× framing.
    float viewMagnification = 1;

    // Begins a stroke on `part` and draws its first point where the finger came down.
    void ProccessStroke(std::shared_ptr<StrokeCommand> strokeCommand, engine::Object* part);
    // True when the point was drawn; false before any stroke or when the spacing skips it. A stamping
    // brush fills the way from its last drawn point with stamps at the spacing; a brush that fills
    // empty spaces draws up to the last whole spacing towards the finger.
    bool ProccessPoint(PointCommand& pointCommand);

    // The latest stroke; never cleared, replaced by the next one.
    const std::shared_ptr<StrokeCommand>& CurrentStrokeCommand() const { return currentStrokeCommand; }
    // The spacing used for the latest point, world units; carried from stroke to stroke.
    float CurrentMinDrawDistance() const { return currentMinDrawDistance; }
    engine::Vector3 LastDrawnPoint() const { return lastDrawnPoint; }
    // What the next stroke takes over from the earlier ones; a replay puts it back before each stroke.
    StrokeCommand::BrushState CarriedState() const;
    void ResumeFrom(const StrokeCommand::BrushState& state);
    // Has what a stroke on `part`, seen at the view's `magnification`, will draw with made ahead off
    // the main thread, so that the first stroke finds it made; a brush that needs nothing made does
    // nothing.
    virtual void PrepareFor(const engine::SpriteRenderer& /*part*/, float /*magnification*/) {}

protected:
    BrushBase() = default;
    BrushBase(const BrushBase&) = default;

    virtual void InitializeNewStroke(StrokeCommand& strokeCommand) = 0;
    virtual void DrawStartPoint(StrokeCommand& strokeCommand) = 0;
    virtual void DrawPoint(PointCommand& pointCommand) = 0;
    virtual float CalculateMinDrawDistance(float currentSpeed);
    virtual bool ShouldDrawPoint(const PointCommand& pointCommand, float minDrawDistance);
    virtual float CarriedRotation() const { return 0; }
    virtual void SetCarriedRotation(float) {}

    engine::Vector3 lastDrawnPoint;

private:
    static constexpr float MaxStampsPerMove = 512;

    // A stamping brush lays its stamps at the spacing on the way from the last drawn point to the new
    // one, both left out, so that input samples far apart still make one line.
    void StampBetween(const PointCommand& pointCommand, engine::Vector3 from, engine::Vector3 to);

    std::shared_ptr<StrokeCommand> currentStrokeCommand;
    float currentMinDrawDistance = 0;
};

} // namespace tintwell
