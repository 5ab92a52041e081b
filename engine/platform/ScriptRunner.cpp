/*
 * Expands each script step into a queue of ticks and plays them as the app calls BeforeFrame,
 * which returns when a frame has to run and otherwise moves on to the next tick or step. Start
 * fills the queue for one step, and Press, Drag and Pinch build the pointer sequences. A step is
 * expanded only when the previous one has finished, so object positions and start times come from
 * the scene as it is at that moment. An exception from a step or a tick ends the run with code 1.
 */
#include "engine/platform/ScriptRunner.h"

#include "engine/async/WorkInProgress.h"
#include "engine/core/Object.h"
#include "engine/core/WorkerPool.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Screen.h"
#include "engine/gfx/ScreenRect.h"
#include "engine/input/TouchSystem.h"
#include "engine/io/FileWriter.h"
#include "engine/io/PngCodec.h"
#include "engine/platform/FileDrops.h"
#include "engine/platform/StateDump.h"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace engine {

namespace {

// A little slack so that a wait of n fixed steps takes n frames despite rounding.
constexpr double TimeSlack = 1e-6;

// Nothing stands for "no rectangle yet", which lets the caller start empty and add one object
// after another. Rectangles at x 0 to 10 and 30 to 40 give 0 to 40, gap included.
std::optional<Rect> Union(std::optional<Rect> a, std::optional<Rect> b) {
    if (!a)
        return b;
    if (!b)
        return a;
    const float x0 = std::min(a->x, b->x), y0 = std::min(a->y, b->y);
    const float x1 = std::max(a->xMax(), b->xMax()), y1 = std::max(a->yMax(), b->yMax());
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Takes the first enabled component that has a screen rectangle; the callback returns false once
// one is found. The result may still be nothing if that component gives no rectangle.
std::optional<Rect> OwnScreenRect(const Object& object) {
    const IScreenRect* own = nullptr;
    object.ForEachComponent<const IScreenRect>([&](const IScreenRect& r, const Component& c) {
        if (c.Enabled())
            own = &r;
        return own == nullptr;
    });
    return own ? own->ScreenRect() : std::nullopt;
}

void Write(const std::string& path, std::span<const std::uint8_t> bytes) {
    FileWriter{}.WriteAtomically(path, bytes);
}

} // namespace

ScriptRunner::ScriptRunner(Scene& scene, std::vector<ScriptStep> steps, TouchSystem& touches,
                           Renderer& renderer, StateDump& dump)
    : scene_(scene), steps_(std::move(steps)), touches_(touches), renderer_(renderer), dump_(dump) {}

double ScriptRunner::Now() const {
    return scene_.GetTime().unscaledTime;
}

// Flips y alone: on a screen 1200 pixels high, y 100 becomes 1100. The height is read at each
// call, so a resize counts from the next step on.
Vector2 ScriptRunner::FromScript(Vector2 p) const {
    return {p.x, static_cast<float>(Screen::Of(scene_).Height()) - p.y};
}

std::optional<int> ScriptRunner::BeforeFrame() {
    try {
        while (true) {
            if (tick_ < ticks_.size()) {
                Tick& tick = ticks_[tick_];
                // The waiting and the sending happen once per tick; after that, calls only count
                // down the frames.
                if (!tickSent_) {
                    // The workers finish before every frame of a wait, which resumes what awaited
                    // them: a job lands in the frame after it began however long it took.
                    if (tick.landWork)
                        scene_.GetScheduler().Workers().Drain();
                    // Ticks without a time have `untilTime` 0 and pass here at once.
                    if (Now() + TimeSlack < tick.untilTime)
                        return std::nullopt;
                    if (tick.landWork && HasPendingWork(scene_))
                        return std::nullopt;
                    tickSent_ = true;
                    // With `frames` 1 this call returns to let one frame run, and the next call
                    // finishes the tick. With 0 the tick finishes within this call.
                    framesLeft_ = tick.frames;
                    for (const RawPointerEvent& e : tick.events)
                        touches_.Enqueue(e);
                    for (const RawMouseEvent& e : tick.mouseEvents)
                        touches_.Enqueue(e);
                }
                if (framesLeft_ > 0) {
                    --framesLeft_;
                    return std::nullopt;
                }
                // Runs at the start of the call after the tick's last frame, so it sees what that
                // frame produced.
                if (tick.after)
                    tick.after();
                ++tick_;
                tickSent_ = false;
                continue;
            }
            if (quit_ || next_ == steps_.size())
                return 0;
            // Reached only when every tick of the last step is done, so no reference into the
            // vector is in use.
            ticks_.clear();
            tick_ = 0;
            Start(steps_[next_++]);
        }
    } catch (const std::exception& e) {
        // `next_` was advanced before Start ran, so the step that failed, in Start or in one of
        // its ticks, is the one before it.
        const ScriptStep& step = steps_[next_ - 1];
        std::fprintf(stderr, "tintwell: script %s: %s\n", step.Describe().c_str(), e.what());
        return 1;
    }
}

void ScriptRunner::Press(Vector2 p) {
    ticks_.push_back({{{RawPointerEvent::Kind::Down, 0, p}}, 1, 0, {}});
    ticks_.push_back({{{RawPointerEvent::Kind::Up, 0, p}}, 1, 0, {}});
}

void ScriptRunner::Drag(Vector2 from, Vector2 to, int steps, double seconds) {
    // Move times are counted from one start and not from each other, so late frames do not add up.
    // With 20 steps over 0.5 s, move 5 is sent no earlier than 0.125 s in. Each sample also takes
    // a frame, so 100 steps need over 100 frames even if `seconds` is 0.
    const double start = Now();
    ticks_.push_back({{{RawPointerEvent::Kind::Down, 0, from}}, 1, 0, {}});
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        ticks_.push_back(
            {{{RawPointerEvent::Kind::Move, 0, Vector2::Lerp(from, to, t)}}, 1, start + seconds * t, {}});
    }
    ticks_.push_back({{{RawPointerEvent::Kind::Up, 0, to}}, 1, 0, {}});
}

void ScriptRunner::Pinch(Vector2 centre, float spanFrom, float spanTo, int steps) {
    // Two fingers on a horizontal line through the centre, both down in one frame.
    auto fingers = [centre](RawPointerEvent::Kind kind, float span) {
        // A span of 100 around x 400 puts the fingers at 350 and 450.
        const Vector2 half{span / 2, 0};
        return std::vector<RawPointerEvent>{{kind, 1, centre - half}, {kind, 2, centre + half}};
    };
    ticks_.push_back({fingers(RawPointerEvent::Kind::Down, spanFrom), 1, 0, {}});
    for (int i = 1; i <= steps; ++i) {
        // Begins at i = 1 because the down already stands at spanFrom; from 100 to 200 in 10 steps
        // the first move has span 110 and the last 200.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        ticks_.push_back(
            {fingers(RawPointerEvent::Kind::Move, spanFrom + (spanTo - spanFrom) * t), 1, 0, {}});
    }
    ticks_.push_back({fingers(RawPointerEvent::Kind::Up, spanTo), 1, 0, {}});
}

Rect ScriptRunner::ScreenBoundsOf(const ScriptStep& step) const {
    Object* object = scene_.Find(step.name);
    if (!object)
        throw ScriptError("no active object named '" + step.name + "'");
    // An object's own rectangle wins; only without one are the rectangles found by visiting
    // joined, so that a plain parent can be tapped through its parts.
    std::optional<Rect> bounds = OwnScreenRect(*object);
    if (!bounds)
        object->Visit(false, [&](const Object& o) {
            bounds = Union(bounds, OwnScreenRect(o));
            return true;
        });
    const Screen& screen = Screen::Of(scene_);
    const Rect whole{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
    // A partly hidden object passes as long as its centre is on the screen, since that is where a
    // tap lands.
    if (!bounds || bounds->width <= 0 || bounds->height <= 0 || !whole.Contains(bounds->Center()))
        throw ScriptError("object '" + step.name + "' is not on screen");
    return *bounds;
}

void ScriptRunner::Start(const ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    switch (step.kind) {
    case Kind::Wait:
        // The last value sets `landWork`, which only waits use; the tick itself runs no frames
        // once its time has come and the work has landed.
        ticks_.push_back({{}, 0, Now() + step.seconds, {}, true});
        break;
    case Kind::Frames:
        ticks_.push_back({{}, step.frames, 0, {}});
        break;
    case Kind::Tap:
        // The point is fixed here, so the up lands where the down did even if the object moves in
        // between.
        Press(ScreenBoundsOf(step).Center());
        break;
    case Kind::Touch:
        ticks_.push_back({{{step.touch, 0, FromScript(step.from)}}, 1, 0, {}});
        break;
    case Kind::Drag:
        Drag(FromScript(step.from), FromScript(step.to), step.steps, step.seconds);
        break;
    case Kind::DragOver: {
        const Rect r = ScreenBoundsOf(step);
        const float y = r.Center().y;
        // Stays off the edges: an object at x 100 with width 200 is dragged over from 140 to 260.
        Drag({r.x + r.width * 0.2f, y}, {r.x + r.width * 0.8f, y}, step.steps, step.seconds);
        break;
    }
    case Kind::Pinch:
        Pinch(FromScript(step.from), step.spanFrom, step.spanTo, step.steps);
        break;
    case Kind::Wheel: {
        Tick tick{{}, 1, 0, {}};
        tick.mouseEvents.push_back({RawMouseEvent::Kind::Wheel, FromScript(step.from), step.notches});
        ticks_.push_back(std::move(tick));
        break;
    }
    case Kind::Screenshot:
        // The capture has to be asked for before the frame is drawn; the tick runs that one frame
        // and then fetches the image.
        renderer_.CaptureNextFrame();
        ticks_.push_back({{}, 1, 0, [this, path = step.name] {
                              std::optional<Image> frame = renderer_.TakeCapture();
                              if (!frame)
                                  throw ScriptError("no frame was drawn to take a screenshot of");
                              Write(path, EncodePng(*frame));
                          }});
        break;
    case Kind::Dump: {
        // Written at once and without a tick, so it shows the state before the next frame, and the
        // following step starts in the same call.
        const std::string text = dump_.Build(scene_).dump(2) + "\n";
        Write(step.name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        break;
    }
    case Kind::Drop:
        FileDrops::Of(scene_).Drop(step.name);
        ticks_.push_back({{}, 1, 0, {}});
        break;
    case Kind::Quit:
        // Adds no ticks, so the loop in BeforeFrame comes round and returns 0, leaving any later
        // steps unplayed.
        quit_ = true;
        break;
    }
}

} // namespace engine
