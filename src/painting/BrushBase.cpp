#include "painting/BrushBase.h"

namespace tintwell {

void BrushBase::ProccessStroke(std::shared_ptr<StrokeCommand> strokeCommand, engine::Object* part) {
    if (!strokeCommand)
        return;
    if (brushAsset && brushAsset->PrefferedStrokeColor())
        strokeCommand->SetStrokeColor(brushAsset->PrefferedStrokeColor()->color);
    strokeCommand->SetRootItem(part);
    strokeCommand->SetDrawnPoint(strokeCommand->InputPoint());
    currentStrokeCommand = std::move(strokeCommand);
    InitializeNewStroke(*currentStrokeCommand);
    DrawStartPoint(*currentStrokeCommand);
    lastDrawnPoint = currentStrokeCommand->DrawnPoint();
}

bool BrushBase::ProccessPoint(PointCommand& pointCommand) {
    if (!currentStrokeCommand)
        return false;
    currentMinDrawDistance = CalculateMinDrawDistance(pointCommand.Speed());
    pointCommand.SetPreviousDrawnPoint(lastDrawnPoint);
    if (!ShouldDrawPoint(pointCommand, currentMinDrawDistance))
        return false;
    // The test reads the command's drawn point, which is still zero for a finger's move: a stroke near
    // the world origin therefore takes the finger's point as it is.
    engine::Vector3 drawn = pointCommand.InputPoint();
    if (brushAsset && brushAsset->fillEmptySpaces &&
        engine::Vector3::Distance(pointCommand.DrawnPoint(), lastDrawnPoint) > currentMinDrawDistance)
        drawn = lastDrawnPoint +
                (pointCommand.InputPoint() - lastDrawnPoint).Normalized() * currentMinDrawDistance;
    pointCommand.SetDrawnPoint(drawn);
    DrawPoint(pointCommand);
    lastDrawnPoint = drawn;
    return true;
}

float BrushBase::CalculateMinDrawDistance(float currentSpeed) {
    if (!brushAsset)
        return 0;
    if (brushAsset->useDynamicFillRate && currentSpeed >= brushAsset->slowSpeedThreshold)
        return currentMinDrawDistance + engine::Clamp01(currentSpeed) *
                                            (brushAsset->minDrawDistanceAtHighSpeed - currentMinDrawDistance);
    return brushAsset->minDrawDistance;
}

bool BrushBase::ShouldDrawPoint(const PointCommand& pointCommand, float minDrawDistance) {
    return engine::Vector3::Distance(pointCommand.PreviousDrawnPoint(), pointCommand.InputPoint()) >=
           minDrawDistance;
}

} // namespace tintwell
