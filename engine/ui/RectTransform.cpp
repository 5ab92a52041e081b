/*
 * Works out a UI element's place from its anchors, pivot, size delta and anchored position, and
 * mirrors the result into the x and y of the object's Transform. Setters go through Change, which
 * takes over outside Transform writes, applies the new values, reports layout changes and
 * reconciles. Sizes are not stored but computed on demand up the parent chain. World-space reads
 * call SyncTransform first, because a matrix is only right once the ancestors are placed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

Vector2 LerpEach(Vector2 a, Vector2 b, Vector2 t) {
    return {Lerp(a.x, b.x, t.x), Lerp(a.y, b.y, t.y)};
}

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

float SquaredDistance(Vector2 a, Vector2 b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

RectTransform& RectTransform::Create(Scene& scene, std::string name, Object* parent) {
    Object* object = scene.CreateObject(std::move(name), parent);
    object->SetLayer(Layers::UI);
    return *object->AddComponent<RectTransform>();
}

RectTransform& RectTransform::Of(Object& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>())
        return *rect;
    return *object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::Find(const Object* object) {
    return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Every change keeps the anchored position as it was: the pivot stays where the anchors say. A new
// size, anchors or pivot is the layout's business; a position alone is not.
template <class F>
void RectTransform::Change(F&& change) {
    // A pending outside write must be taken over before the change. Left to the adoption inside
    // Reconcile, it would replace an anchored position that `change` has just set.
    AdoptTransformWrite();
    const Vector2 anchorMin = anchorMin_, anchorMax = anchorMax_, pivot = pivot_, sizeDelta = sizeDelta_;
    change();
    if (anchorMin != anchorMin_ || anchorMax != anchorMax_ || pivot != pivot_ || sizeDelta != sizeDelta_)
        UISystem::LayoutChanged(*this);
    Reconcile();
}

void RectTransform::SetAnchorMin(Vector2 value) {
    Change([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(Vector2 value) {
    Change([&] { anchorMax_ = value; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Change([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 value) {
    Change([&] { pivot_ = value; });
}

Vector2 RectTransform::AnchoredPosition() const {
    AdoptTransformWrite();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    Change([&] { anchoredPosition_ = value; });
}

void RectTransform::SetSizeDelta(Vector2 value) {
    Change([&] { sizeDelta_ = value; });
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Mul(sizeDelta_, pivot_);
}

void RectTransform::SetOffsetMin(Vector2 value) {
    // Read before the change, because the upper-right corner has to stay put while size and
    // position both move. With pivot 0.5, size delta 100 and position 0, the upper offset is 50;
    // setting the lower one to -30 gives size delta 80 and position 10, and 10 + 40 is still 50.
    Vector2 max = OffsetMax();
    Change([&] {
        sizeDelta_ = max - value;
        anchoredPosition_ = value + Mul(sizeDelta_, pivot_);
    });
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(sizeDelta_, Vector2{1 - pivot_.x, 1 - pivot_.y});
}

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 min = OffsetMin();
    Change([&] {
        sizeDelta_ = value - min;
        anchoredPosition_ = min + Mul(sizeDelta_, pivot_);
    });
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* parent = ParentRect();
    return parent ? parent->Size() : Vector2{};
}

Vector2 RectTransform::Size() const {
    // With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 *
    // 0.5 + 20 = 220. Without a parent rect the parent size is zero, so the size delta alone is
    // the size.
    return Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::GetRect() const {
    Vector2 size = Size();
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    float parent = AxisOf(ParentSize(), axis);
    float span = AxisOf(anchorMax_ - anchorMin_, axis);
    // Solves Size() for the size delta: for a size of 250 in a parent of 400 with an anchor span
    // of 0.5, it becomes 50. The result is fixed at this moment; if the parent is resized later
    // and the span is not zero, the size changes with it.
    Change([&] { SetAxisOf(sizeDelta_, axis, size - parent * span); });
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    RectAxis axis =
        (edge == RectEdge::Left || edge == RectEdge::Right) ? RectAxis::Horizontal : RectAxis::Vertical;
    bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    float pivot = AxisOf(pivot_, axis);
    Change([&] {
        SetAxisOf(anchorMin_, axis, anchor);
        SetAxisOf(anchorMax_, axis, anchor);
        SetAxisOf(sizeDelta_, axis, size);
        // The pivot's distance from the anchored edge, negative when measured back from the right
        // or top. Right edge, inset 10, size 100, pivot 0.5: -10 - 50 = -60, which puts the
        // element's right side at -10.
        SetAxisOf(anchoredPosition_, axis, fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot);
    });
}

void RectTransform::StretchOverParent() {
    Change([&] {
        anchorMin_ = {0, 0};
        anchorMax_ = {1, 1};
        sizeDelta_ = {};
        anchoredPosition_ = {};
    });
}

bool RectTransform::StretchesOverParent() const {
    constexpr float tolerance = 1e-10f;
    return SquaredDistance(anchorMin_, {0, 0}) < tolerance && SquaredDistance(anchorMax_, {1, 1}) < tolerance;
}

RectCorners RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3{r.x, r.y}, Vector3{r.x, r.yMax()}, Vector3{r.xMax(), r.yMax()}, Vector3{r.xMax(), r.y}};
}

RectCorners RectTransform::GetWorldCorners() const {
    Matrix4x4 m = LocalToWorldMatrix();
    RectCorners corners = GetLocalCorners();
    for (Vector3& c : corners)
        c = m.MultiplyPoint(c);
    return corners;
}

Vector3 RectTransform::Position() const {
    SyncTransform();
    return GetTransform().Position();
}

void RectTransform::SetPosition(Vector3 world) {
    // Places the ancestors, which the conversion from world to local depends on, and sets synced_,
    // without which the adoption below would do nothing.
    SyncTransform();
    GetTransform().SetPosition(world);
    AdoptTransformWrite();
}

Matrix4x4 RectTransform::LocalToWorldMatrix() const {
    SyncTransform();
    return GetTransform().LocalToWorldMatrix();
}

Vector3 RectTransform::TransformPoint(Vector3 local) const {
    return LocalToWorldMatrix().MultiplyPoint(local);
}

Vector3 RectTransform::InverseTransformPoint(Vector3 world) const {
    return LocalToWorldMatrix().Inverse().MultiplyPoint(world);
}

RectTransform* RectTransform::ParentRect() const {
    return Find(GetObject().Parent());
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* root = nullptr;
    for (const Object* o = &GetObject(); o; o = o->Parent())
        if (Canvas* canvas = o->GetComponent<Canvas>())
            root = canvas;
    return root;
}

std::optional<Rect> RectTransform::ScreenRect() const {
    Canvas* canvas = RootCanvas();
    if (!canvas || !GetObject().ActiveInHierarchy())
        return std::nullopt;
    RectCorners corners = GetWorldCorners();
    Vector2 min = canvas->WorldToScreen(corners[0]);
    Vector2 max = min;
    // All four corners are compared, since under rotation the first need not be the lowest or the
    // leftmost.
    for (const Vector3& c : corners) {
        Vector2 p = canvas->WorldToScreen(c);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return Rect{min.x, min.y, max.x - min.x, max.y - min.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* parent = ParentRect();
    if (!parent)
        return {};
    Rect p = parent->GetRect();
    Vector2 size{p.width, p.height};
    // The pivot picks the point between the two anchors. In a parent 400 wide with its pivot at
    // 0.5, the left side is at -200; anchors 0.25 and 0.75 with pivot 1 give -200 + 400 * 0.75 =
    // 100.
    return Vector2{p.x, p.y} + Mul(size, LerpEach(anchorMin_, anchorMax_, pivot_));
}

void RectTransform::AdoptTransformWrite() const {
    Vector2 local = GetTransform().LocalPosition().XY();
    // Before the first Reconcile there is no written value to compare with, so the Transform's
    // initial position is not mistaken for an outside write. The reference of the last write is
    // subtracted, not a fresh one: with reference 100 and 130 written, a move to 150 makes the
    // anchored position 50.
    if (synced_ && local != writtenLocal_) {
        anchoredPosition_ = local - writtenReference_;
        writtenLocal_ = local;
    }
}

void RectTransform::Reconcile() const {
    AdoptTransformWrite();
    Vector2 reference = AnchorReference();
    Vector2 wanted = reference + anchoredPosition_;
    Transform& transform = GetTransform();
    Vector3 local = transform.LocalPosition();
    // The Transform is written only when x or y differs, and z passes through unchanged because
    // the layout does not own it.
    if (local.XY() != wanted)
        transform.SetLocalPosition({wanted.x, wanted.y, local.z});
    writtenLocal_ = wanted;
    writtenReference_ = reference;
    synced_ = true;
}

void RectTransform::SyncTransform() const {
    // Top-down: a child's reference point depends on the parent's rectangle, not on its position, but
    // the world matrix needs every ancestor in place.
    for (const Object* o = GetObject().Parent(); o; o = o->Parent())
        if (const RectTransform* above = Find(o)) {
            // The nearest rect transform above takes care of its own ancestors by the same
            // recursion, so the loop stops there; objects without one are skipped.
            above->SyncTransform();
            break;
        }
    Reconcile();
}

} // namespace engine
