/*
 * Each wake asks the scene afresh for an active audio controller and stays silent without one or
 * without a clip.
 */
#include "app/StrokeEndSound.h"

#include "engine/core/Scene.h"
#include "painting/IAudioController.h"

namespace tintwell {

void StrokeEndSound::Awake() {
    if (!clip)
        return;
    if (IAudioController* audio = GetScene().FindFirstActive<IAudioController>())
        audio->PlayEffectSound(clip);
}

} // namespace tintwell
