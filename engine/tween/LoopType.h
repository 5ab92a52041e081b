#pragma once

namespace engine {

// How the repetitions of a looping tween run.
enum class LoopType {
    Restart,     // each repetition starts again from the start value
    Yoyo,        // repetitions alternate direction
    Incremental, // each repetition continues from where the previous one ended
};

} // namespace engine
