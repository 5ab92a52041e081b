#include "engine/core/Transform.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace engine;

namespace {

// The world matrix found afresh from the local placements up the tree, nothing kept.
Matrix4x4 Uncached(const Transform& t) {
    const Transform* parent = t.Parent();
    return parent ? Uncached(*parent) * t.LocalMatrix() : t.LocalMatrix();
}

// A tree of objects moved, turned, scaled and re-parented at random: every world matrix read, between
// changes and at the end, equals the one found afresh, bit for bit.
TEST(TransformTest, KeptWorldMatricesEqualFreshOnesOverRandomChanges) {
    Scene scene;
    std::mt19937 random(1234);
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto value = [&] { return std::uniform_real_distribution<float>(-3, 3)(random); };
    std::vector<Object*> objects;
    for (int i = 0; i < 24; ++i)
        objects.push_back(scene.CreateObject("o", i == 0 || pick(4) == 0 ? nullptr : objects[pick(i)]));
    int mismatches = 0;
    for (int step = 0; step < 600; ++step) {
        Object& o = *objects[static_cast<std::size_t>(pick(24))];
        Transform& t = o.GetTransform();
        switch (pick(7)) {
        case 0:
            t.SetLocalPosition({value(), value(), 0});
            break;
        case 1:
            t.SetLocalEulerAngles({0, 0, value() * 60});
            break;
        case 2:
            t.SetLocalScale({value(), value(), 1});
            break;
        case 3:
            t.SetPosition({value(), value(), 0});
            break;
        case 4:
            t.SetRotation(Quaternion::Euler({0, 0, value() * 60}));
            break;
        case 5:
            o.SetParent(pick(5) == 0 ? nullptr : objects[static_cast<std::size_t>(pick(24))]);
            break;
        case 6:
            t.CopyPlacementFrom(objects[static_cast<std::size_t>(pick(24))]->GetTransform());
            break;
        }
        // A few matrices at a time, so that some kept ones are current and others marked when the
        // next change comes.
        for (int k = 0; k < 3; ++k) {
            const Transform& read = objects[static_cast<std::size_t>(pick(24))]->GetTransform();
            mismatches += read.LocalToWorldMatrix().m != Uncached(read).m;
        }
    }
    for (Object* each : objects)
        mismatches += each->GetTransform().LocalToWorldMatrix().m != Uncached(each->GetTransform()).m;
    EXPECT_EQ(mismatches, 0);
}

} // namespace
