// Start to the first menu frame: the whole app built as `tintwell --headless --draw-frames` builds it
// on a later launch (terms accepted), with its first frame drawn, against opening an SDL window with SDL's
// software renderer and drawing one frame, in the same run. Without a display the window is SDL's offscreen
// one.
#include "AppHarness.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 800;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double WindowAndOneFrameSeconds() {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    const auto start = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string("SDL cannot start its video: ") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          Width, Height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer)
        throw std::runtime_error(std::string("SDL cannot open a window: ") + SDL_GetError());
    SDL_SetRenderDrawColor(renderer, 200, 220, 240, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double seconds = SecondsSince(start);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        theirs.push_back(WindowAndOneFrameSeconds());
        const auto start = Clock::now();
        bench::AppHarness app(Width, Height, true);
        app.Play(R"([{"frames": 1}])");
        const double seconds = SecondsSince(start);
        ours.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["start_ms"] = Median(ours) * 1000;
    state.counters["window_and_frame_ms"] = Median(theirs) * 1000;
    state.counters["vs_window_and_frame"] = Median(ours) / Median(theirs);
}
BENCHMARK(BM_StartToFirstMenuFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
