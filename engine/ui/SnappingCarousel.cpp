/*
 * Each LateStep collects the active panels, chooses a target, moves the content part of the way
 * there and runs the effects on the resulting displacements. target_ carries the chosen index from
 * frame to frame, with -1 asking for the nearest panel. handed_ remembers what the effects last
 * received, so that a frame at rest can skip them. Enabling registers the carousel with the
 * UISystem, which then calls LateStep; disabling ends that.
 */
#include "engine/ui/SnappingCarousel.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

Vector3 CentreInWorld(const RectTransform& rect) {
    return rect.TransformPoint(rect.GetRect().Center());
}

} // namespace

ScrollRect* SnappingCarousel::View() const {
    return GetObject().GetComponent<ScrollRect>();
}

std::vector<RectTransform*> SnappingCarousel::Panels() const {
    std::vector<RectTransform*> panels;
    ScrollRect* view = View();
    RectTransform* content = view ? view->content.Get() : nullptr;
    if (!content)
        return panels;
    Object& root = content->GetObject();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        Object* child = root.Child(i);
        // Skipped children take no index: if the second of three children is inactive, the third
        // is panel 1.
        if (child->IsDestroyed() || !child->ActiveSelf())
            continue;
        if (RectTransform* rect = RectTransform::Find(child))
            panels.push_back(rect);
    }
    return panels;
}

float SnappingCarousel::Displacement(const RectTransform& panel) const {
    ScrollRect* view = View();
    if (!view)
        return 0;
    RectTransform& viewRect = view->ViewRect();
    float centre = viewRect.GetRect().Center().x;
    // Going through world space brings the panel's centre into the view's own units, whatever
    // scales lie between the two.
    return viewRect.InverseTransformPoint(CentreInWorld(panel)).x - centre;
}

int SnappingCarousel::CenteredPanel() const {
    std::vector<RectTransform*> panels = Panels();
    int nearest = -1;
    float best = 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        float distance = std::abs(Displacement(*panels[i]));
        // The first panel is taken whatever its distance. The strict comparison keeps the earlier
        // panel on a tie.
        if (nearest < 0 || distance < best) {
            nearest = static_cast<int>(i);
            best = distance;
        }
    }
    return nearest;
}

void SnappingCarousel::GoToPanel(int index) {
    int count = static_cast<int>(Panels().size());
    // With no panels the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (count > 0)
        target_ = std::clamp(index, 0, count - 1);
}

void SnappingCarousel::MoveTowards(RectTransform& content, const RectTransform& panel, float deltaTime) {
    RectTransform* parent = content.ParentRect();
    if (!parent)
        return;
    // LateStep has already checked that the view exists.
    RectTransform& viewRect = View()->ViewRect();
    // How far the content must move, in its parent's units, to bring the panel's centre to the view's.
    Vector3 viewCentre = viewRect.TransformPoint(viewRect.GetRect().Center());
    float remaining =
        parent->InverseTransformPoint(viewCentre).x - parent->InverseTransformPoint(CentreInWorld(panel)).x;
    if (remaining == 0)
        return;
    // The cap at 1 prevents overshooting on a long frame. At speed 10 and deltaTime 0.02, 100
    // units remaining give a step of 20, and the next frame one of 16.
    float step = remaining * std::min(1.0f, snappingSpeed * deltaTime);
    // Proportional steps alone would only creep closer, so the last hundredth of a unit is covered
    // at once and the content comes to rest.
    if (std::abs(remaining - step) < 0.01f)
        step = remaining;
    Vector2 position = content.AnchoredPosition();
    content.SetAnchoredPosition({position.x + step, position.y});
}

void SnappingCarousel::LateStep(float deltaTime) {
    ScrollRect* view = View();
    RectTransform* content = view ? view->content.Get() : nullptr;
    std::vector<RectTransform*> panels = Panels();
    if (!content || panels.empty())
        return;
    // A scroll view that is disabled does not count as dragged, even if it still reports a drag.
    bool dragging = view->IsDragging() && view->IsActiveAndEnabled();
    if (dragging) {
        target_ = -1;
    } else {
        // The nearest panel is picked once, on release or when there is no target. Picking it
        // every frame would undo GoToPanel.
        if (wasDragging_ || target_ < 0)
            target_ = CenteredPanel();
        // Panels may have gone since the target was set: target 4 with three panels left becomes
        // 2.
        target_ = std::min(target_, static_cast<int>(panels.size()) - 1);
        // Stopped every frame, so that the scroll view's own motion does not compete with the
        // easing.
        view->StopMovement();
        MoveTowards(*content, *panels[static_cast<std::size_t>(target_)], deltaTime);
    }
    wasDragging_ = dragging;
    RunEffects(panels);
}

void SnappingCarousel::RunEffects(const std::vector<RectTransform*>& panels) {
    // All values are computed before anything is applied, so that they can be compared with the
    // last run as a whole.
    Handed now{panels, {}, {}, {}};
    GetObject().ForEachComponent<TransitionEffectBase>([&](TransitionEffectBase& effect, Component& c) {
        if (c.IsActiveAndEnabled())
            now.effects.push_back(&effect);
        return true;
    });
    for (RectTransform* panel : panels) {
        const float displacement = Displacement(*panel);
        if (scaleEffectEnabled)
            now.scales.push_back(scaleEffect.Evaluate(displacement));
        // Values are stored panel by panel: with two effects, panel 1 owns entries 2 and 3. The
        // applying loop below must walk in the same order.
        for (TransitionEffectBase* effect : now.effects)
            now.values.push_back(effect->Evaluate(displacement));
    }
    // The pointers in handed_ may be out of date, but they are only compared, never followed. The
    // second check notices a scale that other code has overwritten.
    if (now == handed_ && PanelsKeptTheirScales(now))
        return;
    std::size_t value = 0;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        RectTransform& panel = *panels[i];
        if (scaleEffectEnabled)
            panel.GetTransform().SetLocalScale({now.scales[i], now.scales[i], now.scales[i]});
        for (TransitionEffectBase* effect : now.effects)
            effect->OnTransition(panel, now.values[value++]);
    }
    handed_ = std::move(now);
}

bool SnappingCarousel::PanelsKeptTheirScales(const Handed& now) const {
    // With the scale effect off, scales is empty and the check passes.
    for (std::size_t i = 0; i < now.scales.size(); ++i)
        if (now.panels[i]->GetTransform().LocalScale() !=
            Vector3{now.scales[i], now.scales[i], now.scales[i]})
            return false;
    return true;
}

void SnappingCarousel::OnEnable() {
    // The content may have moved while the carousel was off: settle on whatever is nearest now.
    target_ = -1;
    UISystem::Get(GetScene()).Add(this);
}

void SnappingCarousel::OnDisable() {
    UISystem::Get(GetScene()).Remove(this);
    wasDragging_ = false;
    // Forgetting the last run makes the first update with panels after enabling run the effects
    // again.
    handed_ = {};
}

} // namespace engine
