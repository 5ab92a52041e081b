#include "AppRun.h"
#include "Layout.h"
#include "tests/support/FileContents.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace tintwell::e2e {
namespace {

using Json = nlohmann::json;

constexpr engine::Vector2 PageCentre{530, 400};

// A first launch that opens the cat and paints across it; `zoom` adds the view's gestures before Done.
Script PaintTheCat(const AppRun& app, bool zoom) {
    Script script = app.NewScript();
    script.Wait(0.3).Tap("TermsAcceptButton").Wait(1.5);
    script.Tap("Animals").Wait(1.5).Tap("Animals-Cat").Wait(1.2);
    script.Tap("Paint").Wait(0.3).Tap("Color5").Wait(0.3);
    script.DragOver("Animals-Cat").Wait(1.2).Screenshot("painted");
    if (zoom) {
        script.Wheel({420, 300}, 4).Wait(0.1).Dump("wheeled").Screenshot("wheeled");
        script.Pinch(PageCentre, 120, 300, 8).Wait(0.3).Dump("pinched").Screenshot("pinched");
    }
    script.Tap("DoneButton").Wait(1.5).Dump("left");
    script.Tap("Animals-Cat").Wait(1.2).Dump("reopened");
    return script;
}

TEST(Zoom, ZoomChangesOnlyTheViewThePinchPaintsNothingAndLeavingThePageResetsIt) {
    AppRun plain("ZoomPlain"), zoomed("ZoomZoomed");
    ASSERT_EQ(plain.Run(PaintTheCat(plain, false), "plain"), 0) << plain.Log("plain");
    ASSERT_EQ(zoomed.Run(PaintTheCat(zoomed, true), "zoomed"), 0) << zoomed.Log("zoomed");

    const Json wheeled = zoomed.Dump("wheeled");
    EXPECT_NEAR(wheeled["zoom"]["scale"].get<double>(), std::pow(1.25, 4), 0.001);
    const Json pinched = zoomed.Dump("pinched");
    EXPECT_NEAR(pinched["zoom"]["scale"].get<double>(), std::min(6.0, std::pow(1.25, 4) * 300 / 120), 0.01);
    EXPECT_TRUE(pinched["controls"].contains("ZoomFitButton"));
    EXPECT_FALSE(plain.Dump("left")["controls"].contains("ZoomFitButton"));
    EXPECT_TRUE(zoomed.Dump("left")["zoom"].is_null()) << "no page, no zoom";
    EXPECT_EQ(zoomed.Dump("reopened")["zoom"]["scale"], 1.0) << "a page opens framed whole";
    EXPECT_EQ(zoomed.Dump("reopened")["zoom"]["center"], plain.Dump("reopened")["zoom"]["center"]);

    // The pinch's fingers both landed on the page: the painting, and the thumbnail of the page as
    // the gallery frames it, are the very files of the run that never zoomed.
    for (const char* file : {"Animals-Cat.png", "Animals-Cat.jpg"}) {
        const std::vector<std::uint8_t> saved = engine::test::ReadFileBytes(plain.DataDir() / file);
        EXPECT_FALSE(saved.empty()) << file;
        EXPECT_EQ(saved, engine::test::ReadFileBytes(zoomed.DataDir() / file)) << file;
    }
    EXPECT_FALSE(SameInside(zoomed.Screenshot("painted"), zoomed.Screenshot("pinched"), PageArea))
        << "the page was shown magnified";
}

// A pinch's frames are drawn quickly; the frame after it is the one a run that drew none of them
// shows.
TEST(Zoom, AfterAPinchThePageLooksAsIfNoFrameOfItHadBeenDrawn) {
    AppRun drawn("ZoomPinchDrawn"), captured("ZoomPinchCaptured");
    auto pinch = [](const AppRun& app) {
        Script script = app.NewScript();
        script.Wait(0.3).Tap("TermsAcceptButton").Wait(1.5);
        script.Tap("Animals").Wait(1.5).Tap("Animals-Cat").Wait(1.2);
        script.Wheel({420, 300}, 4).Wait(0.1);
        script.Pinch(PageCentre, 300, 160, 8).Frames(1).Screenshot("pinched");
        return script;
    };
    ASSERT_EQ(drawn.Run(pinch(drawn), "run", AppRun::DefaultSeed, {"--draw-frames"}), 0) << drawn.Log("run");
    ASSERT_EQ(captured.Run(pinch(captured), "run"), 0) << captured.Log("run");
    const engine::Image a = drawn.Screenshot("pinched"), b = captured.Screenshot("pinched");
    ASSERT_EQ(a.Width(), b.Width());
    EXPECT_EQ(DifferingPixels(a, b, {0, 0, a.Width(), a.Height()}), 0);
}

} // namespace
} // namespace tintwell::e2e
