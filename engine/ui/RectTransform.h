#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/gfx/ScreenRect.h"

#include <array>
#include <optional>
#include <string>

namespace engine {

class Canvas;
class Object;
class Scene;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };
// The order of GetLocalCorners and GetWorldCorners.
enum class RectCorner { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
using RectCorners = std::array<Vector3, 4>;

inline float AxisOf(Vector2 v, RectAxis axis) {
    return axis == RectAxis::Horizontal ? v.x : v.y;
}
inline void SetAxisOf(Vector2& v, RectAxis axis, float value) {
    (axis == RectAxis::Horizontal ? v.x : v.y) = value;
}

// The placement of a UI element inside its parent's rectangle. The anchors are fractions of the parent
// rectangle; the element's size is the anchored span plus sizeDelta; its pivot, a fraction of its own
// rectangle, sits at anchoredPosition from the anchor reference point. Rotation and scale are those of
// the object's Transform. The rect transform owns the x and y of the Transform's local position and
// keeps them in step with the layout; a direct write to the Transform (a world position, a tween of the
// local position) is taken over as a new anchored position the next time the rect is read.
class RectTransform final : public ComponentOf<RectTransform>, public IScreenRect {
public:
    // A new object on the UI layer with a rect transform.
    static RectTransform& Create(Scene& scene, std::string name, Object* parent = nullptr);
    // The object's rect transform, added when it has none.
    static RectTransform& Of(Object& object);
    static RectTransform* Find(const Object* object);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to
    // the upper-right anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 value);

    // The rectangle in this element's own space: the pivot is the origin.
    Rect GetRect() const;
    Vector2 Size() const;
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors the element to one edge of its parent, `inset` from it, with the given size on that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Anchors at the parent's corners with zero offsets: the element covers its parent exactly.
    void StretchOverParent();
    // Whether the anchors are (0, 0) and (1, 1) within a squared distance of 1e-10; the offsets may still
    // inset the element.
    bool StretchesOverParent() const;

    RectCorners GetLocalCorners() const;
    RectCorners GetWorldCorners() const;
    // The pivot's world position.
    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Matrix4x4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // The rect transform of the parent object, if it has one.
    RectTransform* ParentRect() const;
    // The top-most canvas above (or on) this element.
    Canvas* RootCanvas() const;
    std::optional<Rect> ScreenRect() const override;

    // Brings the Transform of this element and of its ancestors in line with their layout.
    void SyncTransform() const;

private:
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;
    void AdoptTransformWrite() const;
    void Reconcile() const;
    template <class F>
    void Change(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    // What the Transform was last given, to tell our own writes from outside ones.
    mutable Vector2 anchoredPosition_{};
    mutable Vector2 writtenLocal_{};
    mutable Vector2 writtenReference_{};
    mutable bool synced_ = false;
};

} // namespace engine
