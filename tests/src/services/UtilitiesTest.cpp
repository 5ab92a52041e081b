/*
 * Tests the helpers for random picks, sprites, log lines and scrolling. The random tests share one
 * generator behind Utilities: a call with a seed restarts it, and calls without one carry on from
 * there, so the order of draws matters. The scrolling tests build a small list with known sizes,
 * so each expected position can be worked out by hand from the 600 units that do not fit into the
 * view.
 */
#include "services/Utilities.h"

#include "LogRecorder.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tintwell {
namespace {

TEST(UtilitiesRandomTest, ASeededPickFromAListRepeats) {
    const std::vector<std::string> list{"red", "green", "blue", "yellow", "pink", "orange", "purple"};
    const std::string first = Utilities::GetRandom(7, list);
    // These draws move the shared generator on, so the equal pick below can only come from the
    // seed restarting it.
    for (int i = 0; i < 5; ++i)
        Utilities::GetRandom(list);
    EXPECT_EQ(Utilities::GetRandom(7, list), first);
}

TEST(UtilitiesRandomTest, LaterDrawsContinueTheSeededSequence) {
    Utilities::GetRandom(11, 0, 1000);
    const std::vector<int> after{Utilities::GetRandom(0, 1000), Utilities::GetRandom(0, 1000),
                                 static_cast<int>(Utilities::GetRandom(0.0f, 1000.0f))};
    // The same seed goes through the float overload this time. The draws after it must still
    // match, so a seeded float draw has to advance the generator exactly as far as a seeded int
    // draw.
    Utilities::GetRandom(11, 0.0f, 1.0f);
    const std::vector<int> again{Utilities::GetRandom(0, 1000), Utilities::GetRandom(0, 1000),
                                 static_cast<int>(Utilities::GetRandom(0.0f, 1000.0f))};
    EXPECT_EQ(after, again);
}

TEST(UtilitiesRandomTest, RangesKeepTheirEnds) {
    EXPECT_EQ(Utilities::GetRandom(3, 3), 3);
    EXPECT_EQ(Utilities::GetRandom(5, 3, 3), 3);
    EXPECT_EQ(Utilities::GetRandom(2.5f, 2.5f), 2.5f);
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        const int value = Utilities::GetRandom(-2, 2);
        ASSERT_GE(value, -2);
        // The upper end is exclusive for ints, so the values are -2 to 1 and 1 is the largest to
        // wait for. For floats the upper end is allowed.
        ASSERT_LT(value, 2);
        sawMin |= value == -2;
        sawMax |= value == 1;
        const float f = Utilities::GetRandom(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    // With four possible values, 2000 draws practically cannot miss one of the ends.
    EXPECT_TRUE(sawMin && sawMax);
}

TEST(UtilitiesRandomTest, AnEmptyListIsAnIndexError) {
    const std::vector<int> empty;
    EXPECT_THROW(Utilities::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(Utilities::GetRandom(1, empty), std::out_of_range);
}

TEST(UtilitiesSpriteTest, ASpriteCoversTheWholeTextureAroundItsCentre) {
    auto texture = std::make_shared<engine::Texture>(engine::Image(64, 32));
    auto sprite = Utilities::CreateSprite(texture);
    EXPECT_EQ(sprite->GetTexture(), texture);
    EXPECT_EQ(sprite->TextureRect(), (engine::RectInt{0, 0, 64, 32}));
    EXPECT_EQ(sprite->NormalizedPivot(), (engine::Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->PixelsPerUnit(), 100);
    EXPECT_THROW(Utilities::CreateSprite(nullptr), std::invalid_argument);
}

TEST(UtilitiesPrintTest, EveryLineCarriesThePrefixAtItsLevel) {
    test::LogRecorder log;
    Utilities::Print("one");
    Utilities::PrintWarning("two");
    Utilities::PrintError("");
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines[0].message, "Tintwell: one");
    EXPECT_EQ(log.lines[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[1].message, "Tintwell: two");
    EXPECT_EQ(log.lines[2].level, engine::LogLevel::Error);
    // A search from the end limited to position 0 is a starts-with test, so what follows the
    // prefix of an empty message is left open.
    EXPECT_EQ(log.lines[2].message.rfind("Tintwell:", 0), 0u);
}

// A 200 x 400 view over a column of ten 100-high rows, the first at the top.
class ScrollIntoViewTest : public ::testing::Test {
protected:
    ScrollIntoViewTest() {
        engine::RectTransform& root = engine::RectTransform::Create(scene, "Scroll");
        root.SetSizeDelta({200, 400});
        scroll = root.GetObject().AddComponent<engine::ScrollRect>();
        engine::RectTransform& viewport = engine::RectTransform::Create(scene, "Viewport", &root.GetObject());
        viewport.StretchOverParent();
        engine::RectTransform& content =
            engine::RectTransform::Create(scene, "Content", &viewport.GetObject());
        // Content hangs from the viewport's top edge and takes its width. Being 1000 high in a
        // view of 400, it leaves 600 to scroll; across, it leaves nothing.
        content.SetAnchors({0, 1}, {1, 1});
        content.SetPivot({0.5f, 1});
        content.SetSizeDelta({0, 1000});
        content.SetAnchoredPosition({0, 0});
        for (int i = 0; i < 10; ++i) {
            engine::RectTransform& row =
                engine::RectTransform::Create(scene, "Row" + std::to_string(i), &content.GetObject());
            row.SetAnchors({0, 1}, {1, 1});
            row.SetSizeDelta({0, 100});
            // Offsets run down from the content's top to the row's centre: row 0 is at -50, row 5
            // at -550.
            row.SetAnchoredPosition({0, -50.0f - 100.0f * i});
            rows.push_back(&row);
        }
        scroll->content = &content;
        scroll->viewport = &viewport;
        scroll->horizontal = false;
        scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    }
    // The row's centre measured from the view's centre.
    float OffsetFromViewCentre(int row) const {
        // Both centres are taken in the view's own space, where y grows upwards, so a negative
        // result means the row is below the middle.
        engine::RectTransform& view = scroll->ViewRect();
        const float centre = view.InverseTransformPoint(rows[row]->Position()).y;
        return centre - view.GetRect().Center().y;
    }

    engine::Scene scene;
    engine::ScrollRect* scroll = nullptr;
    std::vector<engine::RectTransform*> rows;
};

TEST_F(ScrollIntoViewTest, ARowFarDownComesToTheMiddle) {
    ASSERT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    Utilities::BringChildIntoView(*scroll, *rows[5]);
    EXPECT_NEAR(OffsetFromViewCentre(5), 0, 0.01f);
    // Row 5's centre is 550 below the content's top and the view's centre is 200 below its own, so
    // the content moves 350 of the 600. Position 1 is the top, hence the subtraction.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 350.0f / 600, 1e-4f);
}

TEST_F(ScrollIntoViewTest, ACentredRowLeavesThePositionAsItIs) {
    Utilities::BringChildIntoView(*scroll, *rows[4]);
    const float position = scroll->VerticalNormalizedPosition();
    // Row 4 needs 450 - 200 = 250 of travel, away from both ends, so a second call that moved
    // anything would show up here.
    Utilities::BringChildIntoView(*scroll, *rows[4]);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), position);
}

TEST_F(ScrollIntoViewTest, TheEndsOfTheContentStopTheMove) {
    // Centring row 0 would need the content to move 150 past its top, so the position stays at 1.
    Utilities::BringChildIntoView(*scroll, *rows[0]);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // Row 9 would need 950 - 200 = 750 of travel but only 600 exist. The missing 150 is how far
    // below the middle it remains.
    Utilities::BringChildIntoView(*scroll, *rows[9]);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-4f);
    EXPECT_NEAR(OffsetFromViewCentre(9), -150, 0.01f) << "the last row stays at the bottom";
}

TEST_F(ScrollIntoViewTest, DistancesAreFractionsOfTheScrollableLength) {
    EXPECT_FLOAT_EQ(Utilities::NormalizeScrollDistance(*scroll, 1, 300), 0.5f);
    EXPECT_FLOAT_EQ(Utilities::NormalizeScrollDistance(*scroll, 1, -60), -0.1f);
    // Content and view are equally wide, so this is 10 divided by 0.
    EXPECT_TRUE(std::isinf(Utilities::NormalizeScrollDistance(*scroll, 0, 10))) << "nothing scrolls across";
    EXPECT_THROW(Utilities::NormalizeScrollDistance(*scroll, 3, 10), std::out_of_range);
    EXPECT_THROW(Utilities::NormalizeScrollDistance(*scroll, -1, 10), std::out_of_range);
}

TEST_F(ScrollIntoViewTest, WithoutContentTheViewAloneSetsTheLength) {
    scroll->content = nullptr;
    // Missing content counts as length 0, so the scrollable length is 0 - 400 and 100 / -400 gives
    // -0.25. Axis 2 is still accepted, and there both lengths are 0, so 0 / 0 is not a number.
    EXPECT_FLOAT_EQ(Utilities::NormalizeScrollDistance(*scroll, 1, 100), -0.25f);
    EXPECT_TRUE(std::isnan(Utilities::NormalizeScrollDistance(*scroll, 2, 0)));
}

} // namespace
} // namespace tintwell
