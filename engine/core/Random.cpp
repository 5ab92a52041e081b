/*
 * Draws all numbers from one shared Mersenne Twister, so each draw affects the later ones and
 * reseeding restarts the sequence.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 generator(5489u);
    return generator;
}
} // namespace

void Random::InitState(unsigned seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    if (max < min)
        std::swap(min, max);
    // 24 random bits mapped onto [0, 1] so that both ends can come up.
    std::uint32_t bits = Generator()() >> 8;
    // The divisor, 16777215, is the largest value of bits, so t can reach exactly 1.
    float t = static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
    return min + (max - min) * t;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(Generator()));
}

} // namespace engine
