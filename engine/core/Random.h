#pragma once

namespace engine {

// The process-wide pseudo-random generator (main thread only).
class Random {
public:
    static void InitState(unsigned seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    static float Value() { return Range(0.0f, 1.0f); }
};

} // namespace engine
