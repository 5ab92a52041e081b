/*
 * Builds a tween that reads and writes the source's volume through a captured raw pointer, so it
 * must not outlive the source.
 */
#include "engine/audio/AudioFade.h"

#include "engine/tween/TweenEngine.h"

namespace engine {

Tweener<float> FadeVolume(AudioSource& source, float end, float duration) {
    AudioSource* target = &source;
    return TweenEngine::Get(source.GetScene())
        .To<float>([target] { return target->Volume(); }, [target](float v) { target->SetVolume(v); }, end,
                   duration)
        .SetTarget(target);
}

} // namespace engine
