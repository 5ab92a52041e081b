#include "engine/core/Scene.h"
#include "painting/IdGenerator.h"
#include "painting/PointCommand.h"
#include "painting/StrokeCommand.h"

#include <gtest/gtest.h>

namespace tintwell {
namespace {

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override { IdGenerator::ResetIntegerGenerator(0); }
    engine::Scene scene;
};

TEST_F(CommandTest, TheFirstCommandOfARunIsNumberedOneAndAStrokeNumbersItsPointsInOrder) {
    engine::Object* part = scene.CreateObject("Part");
    StrokeCommand stroke("Crayon", part, {1, 2, 0}, engine::Color::White());
    PointCommand a({1, 2, 0}, 0.5f), b({1, 3, 0}, 0.5f), c({1, 4, 0}, 0.5f);
    EXPECT_EQ(stroke.Id(), 1);
    EXPECT_EQ(a.Id(), 2);
    EXPECT_EQ(b.Id(), 3);
    EXPECT_EQ(c.Id(), 4);
}

TEST_F(CommandTest, ResetMakesTheNextNumberFollowTheNewStart) {
    IdGenerator::ResetIntegerGenerator(100);
    PointCommand point({}, 0);
    EXPECT_EQ(point.Id(), 101);
    EXPECT_EQ(IdGenerator::GetNextInteger(), 102);
}

TEST_F(CommandTest, AnExplicitIdDoesNotTakeANumberFromTheSequence) {
    Command given(42);
    EXPECT_EQ(given.Id(), 42);
    EXPECT_EQ(IdGenerator::GetNextInteger(), 1);
}

TEST_F(CommandTest, AStrokeKeepsTheNameOfThePartItWasCreatedWith) {
    engine::Object* hat = scene.CreateObject("Hat");
    engine::Object* shoe = scene.CreateObject("Shoe");
    StrokeCommand stroke("Crayon", hat, {0.5f, 0.25f, 0}, engine::Color::White());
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
