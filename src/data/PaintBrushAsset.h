#pragma once

#include "data/ColorDescriptor.h"
#include "data/ColorsAsset.h"
#include "engine/gfx/Shader.h"
#include "engine/gfx/Texture.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
}

namespace tintwell {

// The authored settings of one brush, shared by its template and its live copy. Distances are world
// units; the draw shader's units for size and rotation are documented with the brush kernel.
class PaintBrushAsset {
public:
    std::shared_ptr<const engine::Shader> drawShader;
    bool shouldRevealTexture = false;
    std::shared_ptr<ColorsAsset> colorsAsset;
    float minDrawDistance = 0.1f;
    bool connectPoints = false;
    std::shared_ptr<engine::Texture> brushTexture;
    bool shouldRotateBrushAtDraw = false;
    float rotationAmount = 0;
    bool fillEmptySpaces = false;
    bool useDynamicFillRate = false;
    float slowSpeedThreshold = 0.3f;
    float minDrawDistanceAtHighSpeed = 1;
    float strength = 1;
    float crispness = 0;
    float size = 0.1f;
    bool hasSound = false;
    bool doNotPlayWhilePainting = false;
    std::shared_ptr<const engine::AudioClip> brushSound;
    float fadeDelay = 0;
    float minPitch = 1;
    float maxPitch = 1;
    float smoothTime = 0.08f;

    // The colour set's entries themselves, in authored order; empty without a set.
    const std::vector<std::shared_ptr<ColorDescriptor>>& GetAllColors() const;
    void SetPrefferedColor(std::shared_ptr<ColorDescriptor> colorDescriptor) {
        prefferedStrokeColor = std::move(colorDescriptor);
    }
    // The entry chosen for this brush, in memory for the app run; none until one is chosen.
    const std::shared_ptr<ColorDescriptor>& PrefferedStrokeColor() const { return prefferedStrokeColor; }

private:
    std::shared_ptr<ColorDescriptor> prefferedStrokeColor;
};

} // namespace tintwell
