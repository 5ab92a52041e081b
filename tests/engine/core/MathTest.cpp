/*
 * Checks transforms, quaternions, SmoothDamp and Random against values worked out by hand or
 * against properties that must hold. Vectors are compared within a small tolerance, because
 * rotations leave rounding errors.
 */
#include "engine/core/Math.h"

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST(TransformTest, WorldMatricesComposeParentsAndInvert) {
    Scene scene;
    Object* parent = scene.CreateObject("P");
    parent->GetTransform().SetLocalPosition({2, 0, 5});
    parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    Object* child = scene.CreateObject("C", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned 90 degrees about z to (0, 2, 0), then
    // moved by the parent's (2, 0, 5).
    ExpectNear(child->GetTransform().Position(), {2, 2, 5});
    ExpectNear(child->GetTransform().InverseTransformPoint({2, 2, 5}), {0, 0, 0});
    // A world position has to be taken back through the parent's matrix to become a local one;
    // reading it again checks both directions.
    child->GetTransform().SetPosition({0, 0, 5});
    ExpectNear(child->GetTransform().Position(), {0, 0, 5});
    ExpectNear(child->GetTransform().LossyScale(), {2, 2, 1});
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    for (Vector3 e : {Vector3{0, 0, 30}, Vector3{10, 20, 30}, Vector3{0, 0, 270}, Vector3{45, 0, 0}}) {
        Quaternion q = Quaternion::Euler(e);
        // Different angles can describe the same rotation, such as 270 and -90 degrees, so the
        // test compares a rotated vector and not the angles.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        ExpectNear(back.Rotate({1, 2, 3}), q.Rotate({1, 2, 3}));
    }
    ExpectNear(Quaternion::Euler({0, 0, 90}).Rotate({1, 0, 0}), {0, 1, 0});
}

TEST(SmoothDampTest, ApproachesWithoutOvershoot) {
    // SmoothDamp updates v, which carries the speed from one step to the next, so it is reset
    // before the single step below.
    float v = 0, x = 0;
    for (int i = 0; i < 60; ++i) {
        x = SmoothDamp(x, 1, v, 0.08f, 1.0f / 60);
        EXPECT_LE(x, 1.0f);
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    // One step by hand: omega = 25, x = 25/60.
    v = 0;
    // k is about 0.417 and e about 0.659, so the step lands near 0.066 with a speed near 6.87.
    float omega = 25, dt = 1.0f / 60, k = omega * dt;
    float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
    float t = (0 + omega * (0 - 1)) * dt;
    EXPECT_NEAR(SmoothDamp(0, 1, v, 0.08f, dt), 1 + (-1 + t) * e, 1e-6f);
    EXPECT_NEAR(v, (0 - omega * t) * e, 1e-5f);
}

TEST(RandomTest, RangesAndReseeding) {
    Random::InitState(7);
    float first = Random::Range(0.0f, 1.0f);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), first);
    EXPECT_EQ(Random::Range(3, 3), 3);
    // With the bounds reversed, the first one comes back.
    EXPECT_EQ(Random::Range(5, 2), 5);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is left out for integers but allowed for floats.
        int v = Random::Range(0, 4);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 4);
        sawMin |= v == 0;
        float f = Random::Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}
