// Start to the first menu frame: the whole app as it starts on a later launch (terms accepted), in an SDL
// window opened as the app opens its own, with its first frame drawn by SDL's software renderer and shown
// in the window, against opening an SDL window with SDL's software renderer and showing one frame, in the
// same run. Without a display both windows are SDL's offscreen ones.
#include "AppHarness.h"
#include "Statistics.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

using bench::Median;

using Clock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 800;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double WindowAndOneFrameSeconds() {
    bench::UseOffscreenWindowsWithoutDisplay();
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

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        theirs.push_back(WindowAndOneFrameSeconds());
        const auto start = Clock::now();
        bench::AppHarness app(Width, Height, true, bench::Frames::InWindow);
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
