#pragma once

#include <string>

namespace engine {

// One sound that the silent device started, as a test or an automation run sees it.
struct AudioPlayRecord {
    double time = 0;    // unscaled app time of the frame in which it started
    std::string source; // the voice's label: the path of the audio source's object
    std::string clip;   // the clip's name
    bool oneShot = false;
    float volume = 1; // as heard: the source's volume, times the scale for a one-shot
    float pitch = 1;
};

} // namespace engine
