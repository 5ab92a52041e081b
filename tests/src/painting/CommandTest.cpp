/*
 * Checks the small records behind painting: the number sequence, the base command, the stroke and
 * the point. They are built directly, without a brush or a recorder; the scene is there to supply
 * parts that a stroke can refer to and outlive.
 */
#include "engine/core/Scene.h"
#include "painting/IdGenerator.h"
#include "painting/PointCommand.h"
#include "painting/StrokeCommand.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

class CommandTest : public ::testing::Test {
protected:
    engine::Scene scene;
};

TEST(IdGeneratorTest, TheFirstNumberIsOneAndAResetMakesTheNextFollowTheNewStart) {
    IdGenerator ids;
    EXPECT_EQ(ids.GetNextInteger(), 1);
    EXPECT_EQ(ids.GetNextInteger(), 2);
    // The value given counts as already used, so the next number is 101 and not 100.
    ids.ResetIntegerGenerator(100);
    EXPECT_EQ(ids.GetNextInteger(), 101);
    IdGenerator other;
    EXPECT_EQ(other.GetNextInteger(), 1) << "two sequences share nothing";
}

TEST_F(CommandTest, ACommandIsUnnumberedUntilGivenOne) {
    EXPECT_EQ(PointCommand({}, 0).Id(), 0);
    EXPECT_EQ(Command(42).Id(), 42);
}

TEST_F(CommandTest, AStrokeKeepsTheNameOfThePartItWasCreatedWith) {
    engine::Object* hat = scene.CreateObject("Hat");
    engine::Object* shoe = scene.CreateObject("Shoe");
    StrokeCommand stroke("Crayon", hat, {0.5f, 0.25f, 0}, engine::Color::White());
    // Pointing the stroke at another part changes RootItem but not the name, which was taken at
    // construction.
    stroke.SetRootItem(shoe);
    EXPECT_EQ(stroke.RootItem(), shoe);
    EXPECT_EQ(stroke.RootItemName(), "Hat");
    EXPECT_EQ(stroke.BrushName(), "Crayon");
    EXPECT_EQ(stroke.InputPoint(), (engine::Vector3{0.5f, 0.25f, 0}));
    EXPECT_FALSE(stroke.IsUndone());
}

TEST_F(CommandTest, AStrokeForgetsAPartThatWasDestroyed) {
    engine::Object* part = scene.CreateObject("Part");
    StrokeCommand stroke("Crayon", part, {}, engine::Color::White());
    // The stroke outlives its part: the reference then reads as null, while the stored name stays
    // usable.
    scene.Destroy(part);
    EXPECT_EQ(stroke.RootItem(), nullptr);
    EXPECT_EQ(stroke.RootItemName(), "Part");
}

TEST_F(CommandTest, APointStartsUndrawnAtTheOrigin) {
    PointCommand point({3, 4, 0}, 0.75f);
    EXPECT_EQ(point.DrawnPoint(), engine::Vector3{});
    EXPECT_EQ(point.PreviousDrawnPoint(), engine::Vector3{});
    EXPECT_FLOAT_EQ(point.Speed(), 0.75f);
}

} // namespace
} // namespace tintwell
