#pragma once

#include "engine/tween/TweenValue.h"

#include <functional>
#include <vector>

namespace engine::test {

// A tweened property that remembers every value it was set to.
template <TweenValue T>
struct Probe {
    T value{};
    std::vector<T> writes;

    std::function<T()> Getter() {
        return [this] { return value; };
    }
    std::function<void(T)> Setter() {
        return [this](T v) {
            value = v;
            writes.push_back(v);
        };
    }
};

} // namespace engine::test
