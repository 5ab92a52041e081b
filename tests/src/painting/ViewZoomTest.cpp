#include "painting/ViewZoom.h"

#include <gtest/gtest.h>
#include <limits>

namespace tintwell::test {
namespace {

// A page 8 × 6 world units centred on (1, 2), shown at 1× 100 pixels a unit about screen (500, 400).
class ViewZoomTest : public ::testing::Test {
protected:
    ViewZoomTest() { view.Frame({{1, 2}, {4, 3}, {500, 400}, 0.01f}); }

    void ExpectNear(engine::Vector2 a, engine::Vector2 b, float within = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, within);
        EXPECT_NEAR(a.y, b.y, within);
    }

    ViewZoom view;
};

TEST_F(ViewZoomTest, AtOneTimesThePageIsFramedAsEverAndCannotBeMoved) {
    EXPECT_FALSE(view.IsZoomed());
    ExpectNear(view.ScreenToWorld({500, 400}), {1, 2});
    ExpectNear(view.WorldToScreen({5, 5}), {900, 700});
    view.Pan({250, -120});
    ExpectNear(view.Centre(), {1, 2});
    view.ZoomAbout({900, 700}, 0.4f);
    EXPECT_EQ(view.Scale(), 1);
    ExpectNear(view.Centre(), {1, 2});
}

TEST_F(ViewZoomTest, ZoomingInAboutAPointerKeepsThePagePointUnderIt) {
    struct Case {
        float from, to;
        engine::Vector2 pointer;
    };
    for (const Case& c : {Case{1, 2, {500, 400}}, Case{1, 3, {860, 680}}, Case{1, 6, {110, 120}},
                          Case{2.5f, 4, {700, 250}}, Case{1.5f, 6, {899, 699}}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to << " at " << c.pointer.x);
        view.Reset();
        view.ZoomAbout({500, 400}, c.from);
        const engine::Vector2 under = view.ScreenToWorld(c.pointer);
        view.ZoomAbout(c.pointer, c.to);
        EXPECT_FLOAT_EQ(view.Scale(), c.to);
        ExpectNear(view.ScreenToWorld(c.pointer), under);
        ExpectNear(view.WorldToScreen(under), c.pointer, 1e-2f);
    }
}

TEST_F(ViewZoomTest, TheScaleIsHeldFromOneToSixTimes) {
    view.ZoomAbout({600, 400}, 40);
    EXPECT_EQ(view.Scale(), ViewZoom::MaxScale);
    view.ZoomAbout({600, 400}, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(view.Scale(), ViewZoom::MaxScale) << "a scale that is no number changes nothing";
    view.ZoomAbout({600, 400}, 0);
    EXPECT_EQ(view.Scale(), ViewZoom::MinScale);
    ExpectNear(view.Centre(), {1, 2}); // back at 1× the page is framed whole
}

TEST_F(ViewZoomTest, PanningStopsWhereAPageEdgeComesAsFarInAsAtOneTimes) {
    // At 4× a page edge may come to where it is at 1×: 400 pixels from the centre across, 300 up.
    view.ZoomAbout({500, 400}, 4);
    struct Case {
        engine::Vector2 drag;
        engine::Vector2 centre;
    };
    for (const Case& c :
         {Case{{1e6f, 0}, {1 - 3, 2}}, Case{{-1e6f, 0}, {1 + 3, 2}}, Case{{0, 1e6f}, {1, 2 - 2.25f}},
          Case{{0, -1e6f}, {1, 2 + 2.25f}}, Case{{-1e6f, 1e6f}, {4, -0.25f}}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y);
        view.Place({1, 2}, {500, 400}, 4);
        view.Pan(c.drag);
        ExpectNear(view.Centre(), c.centre);
        // The page still covers the room's centre.
        const engine::Vector2 lowerLeft = view.WorldToScreen({-3, -1}),
                              upperRight = view.WorldToScreen({5, 5});
        EXPECT_LE(lowerLeft.x, 500.01f);
        EXPECT_LE(lowerLeft.y, 400.01f);
        EXPECT_GE(upperRight.x, 499.99f);
        EXPECT_GE(upperRight.y, 399.99f);
    }
    view.Place({1, 2}, {500, 400}, 4);
    view.Pan({-40, 20});
    ExpectNear(view.Centre(), {1.1f, 1.95f}); // within the page a drag moves it with the hand
}

TEST_F(ViewZoomTest, ANewFramingKeepsThePagePointAtTheCentreAndZoomingOutPullsThePageBack) {
    view.Place({3, 4}, {500, 400}, 3);
    view.Frame({{1, 2}, {4, 3}, {300, 500}, 0.02f});
    ExpectNear(view.ScreenToWorld({300, 500}), {3, 4});
    view.ZoomAbout({300, 500}, 1.25f);
    // At 1.25× the centre may lie only a fifth of the half-size from the page's centre.
    ExpectNear(view.Centre(), {1 + 0.8f, 2 + 0.6f});
}

} // namespace
} // namespace tintwell::test
