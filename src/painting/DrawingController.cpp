/*
 * Builds a drawing whose coloured twins show only through a mask, and opens that mask where a
 * finger moves over the chosen part. Initialize copies the target image, prepares the twins, hooks
 * up pointer events and makes the mask texture. From then on pointer events keep the hovered and
 * the selected part, while touch events keep a trail per finger. OnFingerMove brings the two
 * together, StampTo spaces the stamps along the trail, and Stamp writes opaque pixels into the
 * mask texture.
 */
#include "painting/DrawingController.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SortingLayers.h"
#include "engine/input/TouchSystem.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "painting/PartNames.h"
#include "services/Utilities.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tintwell {

namespace {

// Hue, saturation and value each 0..1.
engine::Color FromHsv(float h, float s, float v) {
    // The outer fmod wraps hue 1 back to sector 0, the same red as hue 0. Hue 0.5 at full
    // saturation and value gives sector 3 with c = 1, x = 1 and m = 0, which is cyan.
    const float sector = std::fmod(h * 6, 6.0f);
    const float c = v * s, x = c * (1 - std::abs(std::fmod(sector, 2.0f) - 1)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(sector)) {
    case 0:
        r = c, g = x;
        break;
    case 1:
        r = x, g = c;
        break;
    case 2:
        g = c, b = x;
        break;
    case 3:
        g = x, b = c;
        break;
    case 4:
        r = x, b = c;
        break;
    default:
        r = c, b = x;
        break;
    }
    return {r + m, g + m, b + m, 1};
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at any position, so the loop below would never end.
    if (from.empty())
        return text;
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // isn't replaced again: "a" to "aa" turns "ba" into "baa" and stops.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Whether a part's own pixel lies under the world point.
bool PartCovers(const engine::SpriteRenderer& part, engine::Vector2 world) {
    const engine::Vector3 local = part.GetTransform().InverseTransformPoint({world.x, world.y, 0});
    return part.sprite && part.sprite->AlphaAtLocal(local.XY()) > 0;
}

} // namespace

// Copies the settings only. The drawing, mask, listeners and trails belong to the instance that
// built them and aren't carried over.
DrawingController::DrawingController(const DrawingController& other)
    : ComponentOf(other), targetImage(other.targetImage), brushMaskTemplate(other.brushMaskTemplate),
      coloredSortingLayerName(other.coloredSortingLayerName),
      coloredVersionSuffix(other.coloredVersionSuffix),
      nonColoredVersionSuffix(other.nonColoredVersionSuffix), AutoColorChildren(other.AutoColorChildren),
      outlineNames(other.outlineNames) {}

void DrawingController::OnEnable() {
    auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    // fingerMoveListener doubles as the sign of being subscribed, so a repeated enable neither
    // adds listeners twice nor unbalances the Enable and Disable calls on touch support.
    if (!touch || fingerMoveListener)
        return;
    touch->enhancedTouchSupport.Enable();
    engine::Handle<DrawingController> self = this;
    fingerDownListener = touch->onFingerDown.AddListener([self](const engine::Finger& finger) {
        if (self)
            self->OnFingerDown(finger);
    });
    fingerMoveListener = touch->onFingerMove.AddListener([self](const engine::Finger& finger) {
        if (self)
            self->OnFingerMove(finger);
    });
}

void DrawingController::OnDisable() {
    auto* touch = GetScene().GetSystem<engine::TouchSystem>();
    if (!touch || !fingerMoveListener)
        return;
    touch->onFingerDown.RemoveListener(*fingerDownListener);
    touch->onFingerMove.RemoveListener(*fingerMoveListener);
    fingerDownListener.reset();
    fingerMoveListener.reset();
    touch->enhancedTouchSupport.Disable();
}

// The order matters: the drawing must exist before its parts are listed, and automatic twins must
// exist and bear their names before GetChildren can tell them from base parts. Without a target
// image the flag stays unset, so a later call can still do the work.
void DrawingController::Initialize() {
    if (initialized || !targetImage)
        return;
    initialized = true;
    CreateCurrentDrawing();
    if (AutoColorChildren)
        CreateDublicateColoredVersion();
    SetColoredChildrenLayerAndMaskInteraction();
    AddCollidersAndListenToInputEvents();
    CreateMask();
}

void DrawingController::CreateCurrentDrawing() {
    currentDrawing = GetScene().Instantiate(*targetImage, &GetObject());
    currentDrawing->SetName(targetImage->Name());
}

// Automatic twins are named with the sorting layer's name, authored ones with the coloured suffix.
// GetChildren sorts parts by whichever applies.
std::string DrawingController::GetColoredChildNameCriteria() const {
    return AutoColorChildren ? coloredSortingLayerName : coloredVersionSuffix;
}

std::vector<engine::SpriteRenderer*> DrawingController::GetChildren(bool colored) const {
    std::vector<engine::SpriteRenderer*> children;
    const engine::Object* drawing = currentDrawing.Get();
    if (!drawing)
        return children;
    const std::string criterion = GetColoredChildNameCriteria();
    // The criterion may stand anywhere in the name, so a base part whose name happens to contain
    // it is taken for a twin.
    for (engine::SpriteRenderer* renderer : drawing->GetComponentsInChildren<engine::SpriteRenderer>())
        if ((renderer->GetObject().Name().find(criterion) != std::string::npos) == colored)
            children.push_back(renderer);
    return children;
}

void DrawingController::CreateDublicateColoredVersion() {
    engine::Object& drawing = *currentDrawing;
    // The parts are gathered once, before the first twin is made, so twins don't get twins of
    // their own.
    for (engine::SpriteRenderer* part : drawing.GetComponentsInChildren<engine::SpriteRenderer>()) {
        engine::Object* twin = GetScene().Instantiate(part->GetObject(), &drawing);
        // The twin hangs directly under the drawing even if its part is nested deeper, so the
        // position is set again from the part.
        twin->GetTransform().SetPosition(part->GetTransform().Position());
        // This ending is what GetChildren(true) recognises in automatic mode; changing it would
        // leave the twins treated as base parts.
        twin->SetName(part->GetObject().Name() + "-" + coloredSortingLayerName);
        if (auto* renderer = twin->GetComponent<engine::SpriteRenderer>())
            renderer->color =
                FromHsv(engine::Random::Value(), engine::Random::Value(), engine::Random::Value());
    }
}

void DrawingController::SetColoredChildrenLayerAndMaskInteraction() {
    const std::vector<engine::SpriteRenderer*> all =
        currentDrawing->GetComponentsInChildren<engine::SpriteRenderer>();
    for (engine::SpriteRenderer* twin : GetChildren(true)) {
        twin->SetSortingLayerName(coloredSortingLayerName);
        // Authored twins find their base by name and take its sorting order. With suffixes "_c"
        // and "_b", "leaf_c" looks for "leaf_b". Automatic twins are copies of their base and need
        // no lookup.
        if (!AutoColorChildren) {
            const std::string baseName =
                ReplaceAll(twin->GetObject().Name(), coloredVersionSuffix, nonColoredVersionSuffix);
            const auto base = std::find_if(all.begin(), all.end(), [&](const engine::SpriteRenderer* r) {
                return r->GetObject().Name() == baseName;
            });
            if (base == all.end()) {
                // An authoring fault: the twin stays hidden rather than uncovering with the wrong part.
                Utilities::PrintError("the coloured twin \"" + twin->GetObject().Name() +
                                      "\" has no base part \"" + baseName + "\"");
                twin->GetObject().SetActive(false);
                continue;
            }
            twin->sortingOrder = (*base)->sortingOrder;
        }
        twin->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    }
}

bool DrawingController::IsOutline(const engine::SpriteRenderer& part) const {
    return IsOutlineName(part.GetObject().Name(), outlineNames);
}

// Outlines and coloured twins get no handlers, so neither can become the target or the selected
// part. A collider or relay the part already has is reused.
void DrawingController::AddCollidersAndListenToInputEvents() {
    engine::Handle<DrawingController> self = this;
    for (engine::SpriteRenderer* part : GetChildren(false)) {
        if (IsOutline(*part))
            continue;
        engine::Object& object = part->GetObject();
        if (!object.GetComponent<engine::PolygonCollider2D>())
            object.AddComponent<engine::PolygonCollider2D>();
        auto* relay = object.GetComponent<engine::PointerEventRelay>();
        if (!relay)
            relay = object.AddComponent<engine::PointerEventRelay>();
        TrackPointerEvent(*relay, engine::PointerEventKind::PointerEnter,
                          [self](engine::SpriteRenderer& item) {
                              if (self) {
                                  self->lastTargetItem = &item;
                                  self->isPointerInsideDrawing = true;
                              }
                          });
        // Leaving clears only the flag; lastTargetItem keeps naming the part entered last.
        TrackPointerEvent(*relay, engine::PointerEventKind::PointerExit, [self](engine::SpriteRenderer&) {
            if (self)
                self->isPointerInsideDrawing = false;
        });
        TrackPointerEvent(*relay, engine::PointerEventKind::PointerDown,
                          [self](engine::SpriteRenderer& item) {
                              if (self)
                                  self->lastSelectedItem = &item;
                          });
    }
}

void DrawingController::TrackPointerEvent(engine::PointerEventRelay& relay, engine::PointerEventKind kind,
                                          PartHandler handler) {
    // The renderer is looked up once, here, and held by handle. When the handle yields null at the
    // time of an event, the handler isn't called.
    engine::Handle<engine::SpriteRenderer> own = relay.GetObject().GetComponent<engine::SpriteRenderer>();
    relay.entries.push_back({kind, [handler = std::move(handler), own](engine::PointerEventData&) {
                                 if (engine::SpriteRenderer* renderer = own.Get())
                                     handler(*renderer);
                             }});
}

void DrawingController::CreateMask() {
    std::vector<engine::SpriteRenderer*> parts = GetChildren(false);
    std::erase_if(parts, [&](const engine::SpriteRenderer* part) { return IsOutline(*part); });
    // Returning here leaves maskTexture null, which OnFingerMove checks before it draws.
    if (parts.empty() || !parts.front()->sprite)
        return;
    // Starting from reversed infinities lets the first bounds found set all four edges.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const engine::SpriteRenderer* part : parts)
        if (const auto bounds = part->WorldBounds()) {
            x0 = std::min(x0, bounds->Min().x), y0 = std::min(y0, bounds->Min().y);
            x1 = std::max(x1, bounds->Max().x), y1 = std::max(y1, bounds->Max().y);
        }
    // At the parts' resolution, from a corner of theirs: mask pixels fall on the parts' pixels.
    maskPixelsPerUnit = parts.front()->sprite->PixelsPerUnit();
    // Parts spanning 2.56 units at 100 pixels per unit need 256 pixels; the lower limit of 1
    // avoids an empty texture.
    const int width = std::max(1, static_cast<int>(std::lround((x1 - x0) * maskPixelsPerUnit)));
    const int height = std::max(1, static_cast<int>(std::lround((y1 - y0) * maskPixelsPerUnit)));
    maskOrigin = {x0, y0};
    maskTexture = std::make_shared<engine::RenderTexture>(width, height);
    maskTexture->name = "RevealMask";

    engine::Object* holder = GetScene().CreateObject("RevealMask", &GetObject());
    // The holder sits at the lower left corner of the bounds and the sprite's pivot is {0, 0}, so
    // mask pixel (x, y) starts at maskOrigin + (x, y) / maskPixelsPerUnit. Stamp relies on the
    // same mapping, so the two must change together.
    holder->GetTransform().SetPosition({x0, y0, currentDrawing->GetTransform().Position().z});
    auto* pageMask = holder->AddComponent<engine::SpriteMask>();
    pageMask->sprite = engine::Sprite::Create(maskTexture, {0, 0, width, height}, {0, 0}, maskPixelsPerUnit);
    pageMask->alphaCutoff = 0.5f;
    const int colored = engine::SortingLayers::Of(GetScene()).NameToID(coloredSortingLayerName);
    pageMask->isCustomRangeActive = colored >= 0;
    // Front and back name the same layer, with the widest possible orders, so the range takes in
    // the whole coloured layer and no other. If the layer's id is negative, the custom range is
    // left off.
    pageMask->frontSortingLayerID = pageMask->backSortingLayerID = colored;
    pageMask->frontSortingOrder = INT_MAX;
    pageMask->backSortingOrder = INT_MIN;
    mask = pageMask;
}

bool DrawingController::CanDraw() const {
    // With nothing selected this gives true while the pointer is inside; OnFingerMove asks for a
    // selection separately.
    return isPointerInsideDrawing && (!lastSelectedItem || lastTargetItem.Get() == lastSelectedItem.Get());
}

void DrawingController::OnFingerDown(const engine::Finger& finger) {
    // A new touch starts its own trail where it went down; its first move draws from there.
    trails[finger.index] = {ToWorldPos(finger.screenPosition).XY(), false};
}

void DrawingController::OnFingerMove(const engine::Finger& finger) {
    if (!CanDraw() || !lastSelectedItem || !maskTexture) {
        // Forgetting the trail keeps a finger that left the part and came back from drawing a line
        // across the gap: its next allowed move stamps only where it is.
        trails.erase(finger.index);
        return;
    }
    StampTo(finger.index, ToWorldPos(finger.screenPosition).XY());
}

engine::Vector3 DrawingController::ToWorldPos(engine::Vector2 screenPosition) const {
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera)
        return {screenPosition.x, screenPosition.y, 0};
    // Takes the camera's own depth off again: with the camera at z = -10 this adds 10, moving a
    // point on the camera's plane to z = 0.
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0}) +
           engine::Vector3{0, 0, -1} * camera->GetTransform().Position().z;
}

void DrawingController::StampTo(int fingerIndex, engine::Vector2 world) {
    const engine::SpriteMask* stamp = brushMaskTemplate.Get();
    if (!stamp || !stamp->sprite)
        return;
    const auto trail = trails.find(fingerIndex);
    if (trail != trails.end()) {
        const engine::Vector3 size = stamp->sprite->GetBounds().Size();
        // A quarter of the stamp's smaller side makes neighbouring stamps overlap. The floor of
        // half a mask pixel keeps the step above zero, so the loop below advances even for a stamp
        // of no size.
        const float spacing = std::max(0.25f * std::min(size.x, size.y), 0.5f / maskPixelsPerUnit);
        const engine::Vector2 from = trail->second.at;
        const float distance = engine::Vector2::Distance(from, world);
        // A trail not yet stamped starts at its origin, a stamped one a step further on. With
        // spacing 0.1 and distance 0.25 that is 0, 0.1, 0.2 or just 0.1, 0.2. At distance 0 the
        // loop doesn't run, so d / distance never divides by zero.
        for (float d = trail->second.stamped ? spacing : 0; d < distance; d += spacing)
            Stamp(engine::Vector2::Lerp(from, world, d / distance));
    }
    // The end point is stamped whatever the spacing, so the mask keeps up with slow moves too.
    Stamp(world);
    trails[fingerIndex] = {world, true};
}

// Works in two passes: it first marks the pixels that would newly open, then writes just those.
// The template and the selected part must be present, which OnFingerMove and StampTo check
// beforehand. Only the template's sprite and cutoff are used, not its transform.
void DrawingController::Stamp(engine::Vector2 world) {
    const engine::SpriteMask& stamp = *brushMaskTemplate;
    const engine::SpriteRenderer& part = *lastSelectedItem;
    const auto corners = stamp.sprite->LocalCorners();
    const float k = maskPixelsPerUnit;
    // The two extra pixels make up for rounding the corner and the size apart. A stamp from 3.9 to
    // 8.8 pixels starts at 3 with a rounded size of 5, which would stop at pixel 7; with 2 more it
    // reaches 9 and covers pixel 8.
    const engine::RectInt reach =
        engine::RectInt::Intersect({static_cast<int>(std::floor((world.x + corners[0].x - maskOrigin.x) * k)),
                                    static_cast<int>(std::floor((world.y + corners[0].y - maskOrigin.y) * k)),
                                    static_cast<int>(std::ceil((corners[2].x - corners[0].x) * k)) + 2,
                                    static_cast<int>(std::ceil((corners[2].y - corners[0].y) * k)) + 2},
                                   {0, 0, maskTexture->Width(), maskTexture->Height()});
    if (reach.Empty())
        return;
    // Brought to the 0..255 scale of the sprite's alpha: a cutoff of 0.5 is 127.5, so 127 fails
    // and 128 passes.
    const float cutoff = stamp.alphaCutoff * 255.0f;
    std::vector<std::uint8_t> fresh(static_cast<std::size_t>(reach.width) * reach.height, 0);
    engine::RectInt changed;
    for (int j = 0; j < reach.height; ++j)
        for (int i = 0; i < reach.width; ++i) {
            const int x = reach.x + i, y = reach.y + j;
            const engine::Vector2 centre{maskOrigin.x + (x + 0.5f) / k, maskOrigin.y + (y + 0.5f) / k};
            // A pixel opens only if the stamp covers its centre, it isn't open yet, and the
            // selected part has a visible pixel there. The last test keeps colour from spilling
            // onto neighbouring parts.
            if (static_cast<float>(stamp.sprite->AlphaAtLocal(centre - world)) <= cutoff ||
                maskTexture->GetPixel(x, y).a == 255 || !PartCovers(part, centre))
                continue;
            fresh[static_cast<std::size_t>(j) * reach.width + i] = 1;
            changed = engine::RectInt::Union(changed, {x, y, 1, 1});
        }
    // Going over ground already uncovered ends here, without touching a tile or setting revealed.
    if (changed.Empty())
        return;
    const std::uint32_t opaque = engine::PackRgba({255, 255, 255, 255});
    // The changed rectangle is only a bounding box and can hold pixels that failed the tests, so
    // the marks are consulted again. They are indexed from the corner of reach, not of changed or
    // of the tile.
    maskTexture->ForEachTileInRect(changed, [&](engine::TileView& view) {
        const engine::RectInt r = view.Rect();
        for (int y = r.y; y < r.yMax(); ++y) {
            std::uint32_t* row = view.Row(y);
            for (int x = r.x; x < r.xMax(); ++x)
                if (fresh[static_cast<std::size_t>(y - reach.y) * reach.width + (x - reach.x)])
                    row[x - r.x] = opaque;
        }
    });
    revealed = true;
}

} // namespace tintwell
