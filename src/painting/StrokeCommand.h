#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "painting/Command.h"

#include <string>

namespace tintwell {

// A finger coming down on a part: filled by the paint board, completed by the brush.
class StrokeCommand : public Command {
public:
    // What the stroke took over from the brush's earlier strokes, so that a replay draws it the same.
    struct BrushState {
        float rotation = 0;
        float minDrawDistance = 0;
        int colorIndex = -1; // the colour's entry in the brush's colour set; -1 for none
        bool operator==(const BrushState&) const = default;
    };

    StrokeCommand(std::string brushName, engine::Object* rootItem, engine::Vector3 inputPoint,
                  engine::Color strokeColor);

    const std::string& BrushName() const { return brushName; }
    void SetBrushName(std::string value) { brushName = std::move(value); }
    // None once the part has been destroyed.
    engine::Object* RootItem() const { return rootItem.Get(); }
    // Keeps RootItemName as it was.
    void SetRootItem(engine::Object* value) { rootItem = value; }
    const std::string& RootItemName() const { return rootItemName; }
    void SetRootItemName(std::string value) { rootItemName = std::move(value); }
    engine::Vector3 InputPoint() const { return inputPoint; }
    void SetInputPoint(engine::Vector3 value) { inputPoint = value; }
    engine::Vector3 DrawnPoint() const { return drawnPoint; }
    void SetDrawnPoint(engine::Vector3 value) { drawnPoint = value; }
    engine::Color StrokeColor() const { return strokeColor; }
    void SetStrokeColor(engine::Color value) { strokeColor = value; }
    bool IsUndone() const { return isUndone; }
    void SetIsUndone(bool value) { isUndone = value; }
    const BrushState& StartingBrushState() const { return startingBrushState; }
    void SetStartingBrushState(const BrushState& value) { startingBrushState = value; }
    // The stamp's diameter as a share of the paint layer's height, as the brush drew the stroke; 0 until
    // it did. A stroke given again with its size draws the same whatever the camera shows now.
    float SizeOnLayer() const { return sizeOnLayer; }
    void SetSizeOnLayer(float value) { sizeOnLayer = value; }

private:
    std::string brushName;
    engine::Handle<engine::Object> rootItem;
    std::string rootItemName;
    engine::Vector3 inputPoint;
    engine::Vector3 drawnPoint;
    engine::Color strokeColor;
    bool isUndone = false;
    BrushState startingBrushState;
    float sizeOnLayer = 0;
};

} // namespace tintwell
