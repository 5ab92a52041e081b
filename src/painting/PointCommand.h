#pragma once

#include "engine/core/Math.h"
#include "painting/Command.h"

namespace tintwell {

// One finger move of a stroke: filled by the paint board, completed by the brush.
class PointCommand : public Command {
public:
    PointCommand(engine::Vector3 inputPoint, float speed) : inputPoint(inputPoint), speed(speed) {}

    engine::Vector3 InputPoint() const { return inputPoint; }
    void SetInputPoint(engine::Vector3 value) { inputPoint = value; }
    // The zero vector until the brush draws the point.
    engine::Vector3 DrawnPoint() const { return drawnPoint; }
    void SetDrawnPoint(engine::Vector3 value) { drawnPoint = value; }
    engine::Vector3 PreviousDrawnPoint() const { return previousDrawnPoint; }
    void SetPreviousDrawnPoint(engine::Vector3 value) { previousDrawnPoint = value; }
    float Speed() const { return speed; }
    void SetSpeed(float value) { speed = value; }

private:
    engine::Vector3 inputPoint;
    engine::Vector3 drawnPoint;
    engine::Vector3 previousDrawnPoint;
    float speed;
};

} // namespace tintwell
