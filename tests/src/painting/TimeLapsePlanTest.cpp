#include "painting/timelapse/TimeLapsePlan.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace tintwell::test {
namespace {

// `strokes` strokes of `points` points each; the strokes listed in `undone` are taken back.
SerializableRecordedCommands Recording(int strokes, int points, std::vector<int> undone = {}) {
    SerializableRecordedCommands recording;
    for (int s = 0; s < strokes; ++s) {
        auto stroke =
            std::make_shared<StrokeCommand>("Crayon", nullptr, engine::Vector3{}, engine::Color::White());
        stroke->SetIsUndone(std::find(undone.begin(), undone.end(), s) != undone.end());
        recording.CaptureStokeCommand(stroke);
        for (int p = 0; p < points; ++p)
            recording.CaptureProccessPointCommand(std::make_shared<PointCommand>(engine::Vector3{}, 0.5f));
    }
    return recording;
}

TEST(TimeLapsePlanTest, AShortPaintingPlaysAtTheReplaysPaceAndALongOneIsSpedUpToFit) {
    struct Case {
        const char* what;
        SerializableRecordedCommands recording;
        double replaySeconds;
        std::size_t frames;
    };
    // With the recorder's defaults the replay waits a frame after every sixth command.
    const Case cases[] = {
        {"thirteen commands: two waits, one frame", Recording(1, 12), 2.0 / 60, 1},
        {"five commands: no wait at all", Recording(1, 4), 0, 1},
        {"3600 commands: ten seconds, a frame every tenth", Recording(36, 99), 10, 100},
        {"undone strokes pass without waiting", Recording(36, 99, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}),
         2 * 10 / 3.0, 67},
        {"60000 commands: far over half a minute", Recording(600, 99), 10000 / 60.0, 279},
    };
    for (const Case& c : cases) {
        const TimeLapsePlan plan = TimeLapsePlan::For(c.recording, 6, 0.01f);
        EXPECT_NEAR(plan.replaySeconds, c.replaySeconds, 1e-6) << c.what;
        ASSERT_EQ(plan.frameEnds.size(), c.frames) << c.what;
        EXPECT_EQ(plan.frameEnds.back(), c.recording.CapturedCommands().size()) << c.what;
        EXPECT_TRUE(std::is_sorted(plan.frameEnds.begin(), plan.frameEnds.end())) << c.what;
        EXPECT_LE(plan.Centiseconds(), TimeLapsePlan::MaxSeconds * 100) << c.what;
        EXPECT_EQ(plan.Centiseconds(), 10 * static_cast<int>(c.frames + 1) + TimeLapsePlan::EndCentiseconds)
            << c.what;
        // Sped up only as much as the half minute asks.
        EXPECT_NEAR(plan.speedUp * static_cast<double>(c.frames) / 10,
                    std::max(plan.replaySeconds, c.frames / 10.0), 0.11)
            << c.what;
    }
    EXPECT_THROW(TimeLapsePlan::For(Recording(1, 1), 0, 0.01f), std::invalid_argument);
}

TEST(TimeLapsePlanTest, EveryFrameStopsAtTheReplaysWaitsInStep) {
    // 144 commands: 24 waits of a frame each, 0.4 s, four frames of six waits and 36 commands.
    const TimeLapsePlan plan = TimeLapsePlan::For(Recording(1, 143), 6, 0.01f);
    EXPECT_EQ(plan.frameEnds, (std::vector<std::size_t>{36, 72, 108, 144}));
}

} // namespace
} // namespace tintwell::test
