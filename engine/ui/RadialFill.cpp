#include "engine/ui/RadialFill.h"

#include <cmath>

namespace engine {

namespace {

float StartAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right:
        return 0;
    case FillOrigin::Top:
        return 90;
    case FillOrigin::Left:
        return 180;
    case FillOrigin::Bottom:
        break;
    }
    return 270;
}

// The point of the square's edge in direction `degrees` from the centre.
Vector2 EdgePoint(float degrees) {
    float radians = degrees * Deg2Rad;
    Vector2 d{std::cos(radians), std::sin(radians)};
    float reach = std::max(std::abs(d.x), std::abs(d.y));
    return {0.5f + 0.5f * d.x / reach, 0.5f + 0.5f * d.y / reach};
}

} // namespace

std::vector<Vector2> RadialFillPolygon(float amount, FillOrigin origin, bool clockwise) {
    std::vector<Vector2> fan;
    amount = Clamp01(amount);
    if (amount <= 0)
        return fan;
    float start = StartAngle(origin);
    float sweep = amount * 360 * (clockwise ? -1.0f : 1.0f);
    fan.push_back({0.5f, 0.5f});
    fan.push_back(EdgePoint(start));
    // Corners lie at 45 + 90k degrees; take those strictly inside the sweep, in sweep order.
    float step = clockwise ? -90.0f : 90.0f;
    float corner =
        clockwise ? std::ceil((start - 45) / 90 - 1) * 90 + 45 : std::floor((start - 45) / 90 + 1) * 90 + 45;
    while (clockwise ? corner > start + sweep : corner < start + sweep) {
        fan.push_back(EdgePoint(corner));
        corner += step;
    }
    fan.push_back(EdgePoint(start + sweep));
    return fan;
}

} // namespace engine
