#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace engine {

// Tweens the source's volume to `end` in its scene's tween engine. The source is the tween's target:
// TweenEngine::Kill(&source) stops the fade, and destroying the source drops it.
Tweener<float> FadeVolume(AudioSource& source, float end, float duration);

} // namespace engine
