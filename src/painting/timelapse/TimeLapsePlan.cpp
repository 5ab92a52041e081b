/*
 * Works out how many commands each time-lapse frame shows. For counts the waits the replay would
 * make, turns them into seconds, caps these at the playing time and spreads the waits evenly over
 * the frames. Centiseconds adds the blank frame and the closing pause to the result.
 */
#include "painting/timelapse/TimeLapsePlan.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tintwell {

TimeLapsePlan TimeLapsePlan::For(const SerializableRecordedCommands& recording, int speedMultiplier,
                                 float waitingSpeed, double frameSeconds) {
    if (speedMultiplier < 1)
        throw std::invalid_argument("speedMultiplier must be at least 1");
    // The waits before each command, as the pass makes them.
    const auto& commands = recording.CapturedCommands();
    std::vector<std::size_t> waitsBefore(commands.size());
    std::size_t waits = 0;
    bool undone = false;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // With a multiplier of 2 and five commands, none undone, the entries are 0, 0, 1, 1, 2 and
        // the total is two waits.
        waitsBefore[i] = waits;
        // The flag holds for the commands that follow, until the next stroke command sets it
        // again.
        if (const auto* stroke = dynamic_cast<const StrokeCommand*>(commands[i].get()))
            undone = stroke->IsUndone();
        if (!undone && (i + 1) % static_cast<std::size_t>(speedMultiplier) == 0)
            ++waits;
    }
    TimeLapsePlan plan;
    plan.replaySeconds = static_cast<double>(waits) * std::max<double>(waitingSpeed, frameSeconds);
    // 3000 - 10 - 200 leaves 2790 centiseconds, so at most 279 frames.
    const int playing = MaxSeconds * 100 - FrameCentiseconds - EndCentiseconds;
    const double playingSeconds = std::min(plan.replaySeconds, playing / 100.0);
    // A part of a frame counts as a whole one: 0.25 seconds take 3 frames. The small subtraction
    // keeps floating-point noise from adding another, and a recording without waits still gets
    // one.
    const std::size_t frames = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::ceil(playingSeconds * 100 / FrameCentiseconds - 1e-9)));
    if (plan.replaySeconds > 0)
        plan.speedUp =
            std::max(1.0, plan.replaySeconds / (static_cast<double>(frames) * FrameCentiseconds / 100));
    // Frame j shows every command that the replay reaches before j / frames of its waits.
    std::size_t next = 0;
    // In the example of five commands, two frames give a limit of 1 wait, so the first frame ends
    // after 2 commands and the last after all 5.
    for (std::size_t j = 1; j < frames; ++j) {
        const double before =
            static_cast<double>(waits) * static_cast<double>(j) / static_cast<double>(frames);
        while (next < commands.size() && static_cast<double>(waitsBefore[next]) < before)
            ++next;
        plan.frameEnds.push_back(next);
    }
    plan.frameEnds.push_back(commands.size());
    return plan;
}

int TimeLapsePlan::Centiseconds() const {
    return FrameCentiseconds + static_cast<int>(frameEnds.size()) * FrameCentiseconds + EndCentiseconds;
}

} // namespace tintwell
