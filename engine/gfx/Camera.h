#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/RenderTexture.h"

#include <memory>

namespace engine {

class Scene;

enum class CameraClearFlags { SolidColor, Nothing };

// A camera's mapping between the world and the pixels of an output of a given size.
class CameraProjection {
public:
    CameraProjection(Vector3 position, Quaternion rotation, float orthographicSize, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vector3 ToWorld(Vector3 screen) const;
    Vector3 ToScreen(Vector3 world) const;

private:
    Vector3 position_;
    Quaternion rotation_;
    float unitsPerPixel_;
    int width_;
    int height_;
};

// An orthographic camera looking along +z from its transform's position (its rotation turns the
// view). It renders to the screen, or into `targetTexture` when one is set. Screen positions are
// pixels of the camera's output from the bottom-left corner, y up; a screen point's z is its depth,
// the distance along the view from the camera.
class Camera : public ComponentOf<Camera> {
public:
    static constexpr const char* MainCameraTag = "MainCamera";

    float orthographicSize = 5; // half the view's height in world units
    Color backgroundColor{0.96f, 0.95f, 0.91f, 1};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;      // cameras draw in increasing depth
    int cullingMask = ~0; // bit n set: objects on layer n are drawn
    std::shared_ptr<RenderTexture> targetTexture;

    // The first active, enabled camera tagged "MainCamera", in tree order; null when there is none.
    static Camera* Main(const Scene& scene);

    // The output's size: the target texture's, or the screen's.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const { return Projection().ToWorld(screen); }
    Vector3 WorldToScreenPoint(Vector3 world) const { return Projection().ToScreen(world); }
    // For the camera's own output, or for an output of another size.
    CameraProjection Projection() const { return Projection(PixelWidth(), PixelHeight()); }
    CameraProjection Projection(int width, int height) const;
    // Whether objects of that layer are drawn by this camera.
    bool Draws(int objectLayer) const { return (cullingMask >> objectLayer) & 1; }

    // Renders the sprites this camera sees into `targetTexture` now (no UI overlays). Does nothing
    // without a target texture or a renderer in the scene.
    void Render();
};

} // namespace engine
