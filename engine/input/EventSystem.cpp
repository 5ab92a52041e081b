/*
 * Turns each frame's touches into handler calls on scene objects. ProcessFrame keeps one Pointer
 * per touch id across frames, raycasts at the touch's position and passes the front hit to Press,
 * Release or EnterAndExit, then runs Drag while the touch lasts. Press picks the press and drag
 * targets that Drag and Release use later. Send looks at a single object, so the climb to an
 * ancestor has to happen before it, in the Nearest functions.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

namespace engine {

namespace {

// The first live, enabled component of `object` that implements H.
template <class H>
H* HandlerOn(const Object* object) {
    H* found = nullptr;
    object->ForEachComponent<H>([&](H& handler, Component& c) {
        if (c.IsActiveAndEnabled())
            found = &handler;
        // False once a handler is found, so that a later component can't replace the first.
        return found == nullptr;
    });
    return found;
}

template <class H>
Object* NearestWith(Object* from) {
    for (Object* o = from; o; o = o->Parent())
        if (HandlerOn<H>(o))
            return o;
    return nullptr;
}

Object* NearestDragTarget(Object* from) {
    // An object with just IBeginDragHandler counts and stops the climb, though it gets no OnDrag;
    // one with just IEndDragHandler is passed over.
    for (Object* o = from; o; o = o->Parent())
        if (HandlerOn<IDragHandler>(o) || HandlerOn<IBeginDragHandler>(o))
            return o;
    return nullptr;
}

template <class H>
void Send(Object* object, PointerEventData& data, void (H::*method)(PointerEventData&)) {
    if (!object)
        return;
    if (H* handler = HandlerOn<H>(object)) {
        // Each handler starts with the flag clear. The data goes by reference, so a handler's
        // other changes carry on into later events.
        data.used = false;
        (handler->*method)(data);
    }
}

// A down handler wins even over a nearer click handler: for a click-only label in a panel that
// takes downs, the panel is pressed. Release then finds the label as nearest click handler, so
// neither is clicked.
Object* PressTarget(Object* over) {
    Object* pressed = NearestWith<IPointerDownHandler>(over);
    return pressed ? pressed : NearestWith<IPointerClickHandler>(over);
}

Object* CommonAncestor(Object* a, Object* b) {
    for (Object* x = a; x; x = x->Parent())
        for (Object* y = b; y; y = y->Parent())
            if (x == y)
                return x;
    return nullptr;
}

} // namespace

EventSystem::EventSystem(Scene& scene, TouchSystem& touchSystem) : touchSystem_(touchSystem) {
    scene.AddFrameHook(FramePhase::Events, [this] { ProcessFrame(); });
}

// The list holds plain pointers and owns nothing, so a raycaster must be unregistered before it is
// destroyed.
void EventSystem::RegisterRaycaster(IRaycaster* raycaster) {
    if (raycaster && std::find(raycasters_.begin(), raycasters_.end(), raycaster) == raycasters_.end())
        raycasters_.push_back(raycaster);
}

void EventSystem::UnregisterRaycaster(IRaycaster* raycaster) {
    std::erase(raycasters_, raycaster);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPosition) const {
    // Sorting a copy leaves the registration order intact, which decides between raycasters of
    // equal priority.
    std::vector<IRaycaster*> raycasters = raycasters_;
    std::stable_sort(raycasters.begin(), raycasters.end(),
                     [](IRaycaster* a, IRaycaster* b) { return a->Priority() < b->Priority(); });
    std::vector<RaycastResult> results;
    for (IRaycaster* raycaster : raycasters) {
        std::size_t first = results.size();
        raycaster->Raycast(screenPosition, results);
        for (std::size_t i = first; i < results.size(); ++i)
            results[i].module = raycaster->Priority();
    }
    // Dropped here so that a null, destroyed or inactive object can't hide a live one behind it.
    std::erase_if(results, [](const RaycastResult& r) {
        return !r.object || r.object->IsDestroyed() || !r.object->ActiveInHierarchy();
    });
    // Module outranks the rest: a hit of module 0 with sorting order 1 comes before one of module
    // 1 with order 9.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.module != b.module)
            return a.module < b.module;
        if (a.sortingLayer != b.sortingLayer)
            return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder)
            return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return results;
}

Object* EventSystem::PressTargetAt(Vector2 screenPosition) const {
    const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    return hits.empty() ? nullptr : PressTarget(hits.front().object);
}

void EventSystem::ProcessFrame() {
    for (Pointer& pointer : pointers_)
        pointer.seen = false;
    std::vector<Touch> touches = touchSystem_.Touches();
    for (const Touch& touch : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](const Pointer& p) { return p.touchId == touch.touchId; });
        if (it == pointers_.end()) {
            // A touch first seen after its Began phase gets a pointer too, but without Press it
            // has no press or drag target and can only hover.
            pointers_.push_back(Pointer{});
            it = std::prev(pointers_.end());
            it->touchId = touch.touchId;
        }
        Pointer& pointer = *it;
        pointer.seen = true;
        pointer.data.pointerId = touch.fingerIndex;
        pointer.data.position = touch.screenPosition;
        pointer.data.delta = touch.delta;
        std::vector<RaycastResult> hits = RaycastAll(touch.screenPosition);
        Object* over = hits.empty() ? nullptr : hits.front().object;
        if (touch.phase == TouchPhase::Began)
            Press(pointer, over);
        if (touch.IsEnded()) {
            // Drag is skipped in the ending frame, so the last movement reaches the drag target
            // through OnEndDrag's data, not through OnDrag.
            Release(pointer, over, touch.phase == TouchPhase::Canceled);
            pointer.released = true;
        } else {
            EnterAndExit(pointer, over);
            Drag(pointer);
        }
    }
    // The touch system lists every touch in the frame it ends, so a pointer should never vanish
    // unreleased; if one does, it is released as cancelled rather than left pressed.
    for (Pointer& pointer : pointers_)
        if (!pointer.seen)
            Release(pointer, nullptr, true);
    std::erase_if(pointers_, [](const Pointer& p) { return !p.seen || p.released; });
}

void EventSystem::Press(Pointer& pointer, Object* over) {
    PointerEventData& data = pointer.data;
    data.eligibleForClick = true;
    data.delta = {};
    data.dragging = false;
    data.pressPosition = data.position;
    EnterAndExit(pointer, over);
    Object* pressed = PressTarget(over);
    data.pointerPress = pressed;
    Send(pressed, data, &IPointerDownHandler::OnPointerDown);
    pointer.press = pressed;
    pointer.dragTarget = NearestDragTarget(over);
}

void EventSystem::Release(Pointer& pointer, Object* over, bool canceled) {
    PointerEventData& data = pointer.data;
    Object* pressed = pointer.press.Get();
    Send(pressed, data, &IPointerUpHandler::OnPointerUp);
    // The press target itself must be the nearest click handler under the release point. The
    // finger may leave it and come back, as long as no drag began.
    if (!canceled && pressed && data.eligibleForClick && NearestWith<IPointerClickHandler>(over) == pressed)
        Send(pressed, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging)
        Send(pointer.dragTarget.Get(), data, &IEndDragHandler::OnEndDrag);
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress = nullptr;
    pointer.press = nullptr;
    pointer.dragTarget = nullptr;
    EnterAndExit(pointer, nullptr);
}

void EventSystem::Drag(Pointer& pointer) {
    PointerEventData& data = pointer.data;
    Object* target = pointer.dragTarget.Get();
    if (!target)
        return;
    // Measured straight from the press point, not along the path: pressed at (100, 100) and now at
    // (103, 104) is 5 pixels, enough for a threshold of 5.
    if (!data.dragging && Vector2::Distance(data.pressPosition, data.position) >= dragThreshold) {
        data.eligibleForClick = false;
        Send(target, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
        Object* pressed = pointer.press.Get();
        if (pressed && pressed != target) {
            Send(pressed, data, &IPointerUpHandler::OnPointerUp);
            // Cleared so that Release sends no second up.
            pointer.press = nullptr;
            data.pointerPress = nullptr;
        }
    }
    if (data.dragging && !(data.delta == Vector2{}))
        Send(target, data, &IDragHandler::OnDrag);
}

void EventSystem::EnterAndExit(Pointer& pointer, Object* target) {
    PointerEventData& data = pointer.data;
    Object* current = pointer.enter.Get();
    // Also taken when the remembered object no longer resolves: its surviving ancestors get an
    // exit here and are entered afresh below.
    if (!target || !current) {
        std::vector<Handle<Object>> hovered;
        hovered.swap(pointer.hovered);
        for (auto& h : hovered)
            Send(h.Get(), data, &IPointerExitHandler::OnPointerExit);
        current = nullptr;
        if (!target) {
            pointer.enter = nullptr;
            data.pointerEnter = nullptr;
            return;
        }
    }
    if (current == target)
        return;
    // Shared ancestors get neither event. Moving from A to its sibling B under P, the hovered list
    // goes from A, P to P, then to B, P.
    Object* common = current ? CommonAncestor(current, target) : nullptr;
    for (Object* o = current; o && o != common; o = o->Parent()) {
        std::erase_if(pointer.hovered, [&](const Handle<Object>& h) { return h.Get() == o || !h; });
        Send(o, data, &IPointerExitHandler::OnPointerExit);
    }
    pointer.enter = target;
    data.pointerEnter = target;
    // Deepest first, so that leaving everything exits children before their parents.
    std::vector<Handle<Object>> entered;
    for (Object* o = target; o && o != common; o = o->Parent())
        entered.emplace_back(o);
    pointer.hovered.insert(pointer.hovered.begin(), entered.begin(), entered.end());
    for (auto& h : entered)
        Send(h.Get(), data, &IPointerEnterHandler::OnPointerEnter);
}

} // namespace engine
