/*
 * Helpers shared by the UI tests: printing of rects and vectors, a comparison with a tolerance,
 * and a fixture that builds rects in a scene of its own. A test makes a parent with Root, hangs
 * rects under it with Child, and checks the outcome with RectNear, which prints both rects when
 * they differ. The printers are in namespace engine so that argument-dependent lookup finds them
 * when a gtest message streams these types.
 */
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <ostream>

namespace engine {

inline std::ostream& operator<<(std::ostream& out, Rect r) {
    return out << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
inline std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << "(" << v.x << ", " << v.y << ")";
}

} // namespace engine

namespace engine::testing {

// The axis-aligned bounds of a rect's world corners.
inline Rect WorldBounds(const RectTransform& rect) {
    // Starting from a real corner rather than from zero keeps the origin out of the bounds when
    // the rect lies away from it. Corners are compared one by one, so a rotated or mirrored rect
    // still gives a width and height of zero or more.
    RectCorners c = rect.GetWorldCorners();
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

inline ::testing::AssertionResult RectNear(Rect actual, Rect expected, float tolerance = 0.01f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.width - expected.width) <= tolerance &&
        std::abs(actual.height - expected.height) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// A free-standing root rect of the given size centred on the world origin, and children made under it.
class RectFixture : public ::testing::Test {
protected:
    RectTransform& Root(Vector2 size) {
        RectTransform& root = RectTransform::Create(scene, "Root");
        root.SetSizeDelta(size);
        return root;
    }
    RectTransform& Child(RectTransform& parent, const char* name, Vector2 size = {100, 100}) {
        RectTransform& child = RectTransform::Create(scene, name, &parent.GetObject());
        child.SetSizeDelta(size);
        return child;
    }

    Scene scene;
};

} // namespace engine::testing
