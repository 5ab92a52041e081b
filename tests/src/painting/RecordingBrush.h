#pragma once

#include "painting/BrushBase.h"

#include <vector>

namespace tintwell {

// A brush that draws nothing and remembers where BrushBase asked it to draw, so that the spacing
// rules can be checked without pixels.
class RecordingBrush : public engine::ComponentOf<RecordingBrush, BrushBase> {
public:
    std::vector<engine::Vector3> drawn;
    int strokesStarted = 0;

protected:
    void InitializeNewStroke(StrokeCommand&) override { ++strokesStarted; }
    void DrawStartPoint(StrokeCommand& stroke) override { drawn.push_back(stroke.DrawnPoint()); }
    void DrawPoint(PointCommand& point) override { drawn.push_back(point.DrawnPoint()); }
};

} // namespace tintwell
