/*
 * Runs a stroke point by point and leaves the drawing itself to virtual methods. ProccessStroke
 * has to come first: it stores the command and sets lastDrawnPoint, and until then ProccessPoint
 * refuses points. ProccessPoint then works out the spacing from the speed, drops points nearer
 * than that to the last drawn one, and draws the rest. CarriedState and ResumeFrom save and put
 * back what outlives a stroke.
 */
#include "painting/BrushBase.h"

#include <algorithm>
#include <cmath>

namespace tintwell {

void BrushBase::ProccessStroke(std::shared_ptr<StrokeCommand> strokeCommand, engine::Object* part) {
    if (!strokeCommand)
        return;
    if (brushAsset && brushAsset->PrefferedStrokeColor())
        strokeCommand->SetStrokeColor(brushAsset->PrefferedStrokeColor()->color);
    strokeCommand->SetRootItem(part);
    strokeCommand->SetDrawnPoint(strokeCommand->InputPoint());
    // Taken before the virtual calls below, so that it holds the state the stroke begins with.
    strokeCommand->SetStartingBrushState(CarriedState());
    currentStrokeCommand = std::move(strokeCommand);
    InitializeNewStroke(*currentStrokeCommand);
    DrawStartPoint(*currentStrokeCommand);
    lastDrawnPoint = currentStrokeCommand->DrawnPoint();
}

// The colour index stays -1 when there is no preferred colour or the asset's list does not contain
// it.
StrokeCommand::BrushState BrushBase::CarriedState() const {
    StrokeCommand::BrushState state{CarriedRotation(), currentMinDrawDistance, -1};
    if (brushAsset && brushAsset->PrefferedStrokeColor()) {
        const auto& colours = brushAsset->GetAllColors();
        const auto found = std::find(colours.begin(), colours.end(), brushAsset->PrefferedStrokeColor());
        if (found != colours.end())
            state.colorIndex = static_cast<int>(found - colours.begin());
    }
    return state;
}

// The spacing matters to a replay because CalculateMinDrawDistance may start from the previous
// one. The colour index is not applied here.
void BrushBase::ResumeFrom(const StrokeCommand::BrushState& state) {
    SetCarriedRotation(state.rotation);
    currentMinDrawDistance = state.minDrawDistance;
}

bool BrushBase::ProccessPoint(PointCommand& pointCommand) {
    if (!currentStrokeCommand)
        return false;
    currentMinDrawDistance = CalculateMinDrawDistance(pointCommand.Speed());
    // Has to precede ShouldDrawPoint, which measures from this point.
    pointCommand.SetPreviousDrawnPoint(lastDrawnPoint);
    if (!ShouldDrawPoint(pointCommand, currentMinDrawDistance))
        return false;
    const engine::Vector3 from = lastDrawnPoint;
    const engine::Vector3 towards = pointCommand.InputPoint() - from;
    const engine::Vector3 direction = towards.Length() > 0.00001f ? towards.Normalized() : engine::Vector3{};
    // The test reads the command's drawn point, which is still zero for a finger's move: a stroke near
    // the world origin therefore takes the finger's point as it is.
    engine::Vector3 drawn = pointCommand.InputPoint();
    // With 10 units to go and a spacing of 3, the point lands 9 along; the last unit counts
    // towards the next move, which starts from the drawn point.
    if (brushAsset && brushAsset->fillEmptySpaces && currentMinDrawDistance > 0 &&
        engine::Vector3::Distance(pointCommand.DrawnPoint(), lastDrawnPoint) > currentMinDrawDistance)
        drawn = from +
                direction * (std::floor(towards.Length() / currentMinDrawDistance) * currentMinDrawDistance);
    if (!(brushAsset && brushAsset->connectPoints))
        StampBetween(pointCommand, from, drawn);
    pointCommand.SetDrawnPoint(drawn);
    DrawPoint(pointCommand);
    lastDrawnPoint = drawn;
    return true;
}

void BrushBase::StampBetween(const PointCommand& pointCommand, engine::Vector3 from, engine::Vector3 to) {
    const float length = engine::Vector3::Distance(from, to);
    // A move far beyond the spacing would leave the stamps apart as dots; a spacing of next to nothing
    // must not become an endless run of stamps.
    const float step = std::max(currentMinDrawDistance, length / MaxStampsPerMove);
    if (!(step > 0) || !(length > 0))
        return;
    const engine::Vector3 direction = (to - from) / length;
    // A copy, so the caller's command keeps its own points.
    PointCommand stamp = pointCommand;
    engine::Vector3 previous = from;
    // A length of 10 and a step of 3 give stamps at 3, 6 and 9. The margin of a hundredth of a
    // step keeps rounding from putting a stamp on the end point, which ProccessPoint draws itself.
    for (float along = step; along < length - step * 0.01f; along += step) {
        const engine::Vector3 at = from + direction * along;
        stamp.SetPreviousDrawnPoint(previous);
        stamp.SetDrawnPoint(at);
        DrawPoint(stamp);
        previous = at;
    }
}

float BrushBase::CalculateMinDrawDistance(float currentSpeed) {
    if (!brushAsset)
        return 0;
    // Each fast point moves the spacing part of the way to the high-speed one: from 2 towards 10
    // at speed 0.5 it becomes 6, then 8. Skipped points move it too.
    if (brushAsset->useDynamicFillRate && currentSpeed >= brushAsset->slowSpeedThreshold)
        return currentMinDrawDistance + engine::Clamp01(currentSpeed) *
                                            (brushAsset->minDrawDistanceAtHighSpeed - currentMinDrawDistance);
    return brushAsset->minDrawDistance;
}

// Measured from the last drawn point, so small moves add up until they reach the spacing; a
// spacing of 0 lets even an unmoved point through.
bool BrushBase::ShouldDrawPoint(const PointCommand& pointCommand, float minDrawDistance) {
    return engine::Vector3::Distance(pointCommand.PreviousDrawnPoint(), pointCommand.InputPoint()) >=
           minDrawDistance;
}

} // namespace tintwell
