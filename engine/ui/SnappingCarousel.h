#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TransitionEffectBase.h"

#include <vector>

namespace engine {

class ScrollRect;

// A horizontal carousel over the ScrollRect on the same object: the panels are the active children of
// the scroll view's content (laid out in a row, usually by a HorizontalLayoutGroup padded so that the
// first and last panel can reach the centre). A finger swipes the panels; on release the carousel
// picks the panel nearest the centre and eases the content there, each frame covering
// snappingSpeed x deltaTime of the remaining way (all of it at once from 1 / deltaTime up).
//
// After moving, every update hands each panel to the built-in scale effect (when scaleEffectEnabled:
// the panel's local scale becomes the mapped value) and to every enabled TransitionEffectBase on this
// object, panel by panel, each with the value its mapping gives for the panel's displacement: the
// horizontal distance of the panel's centre from the view's centre, in the view's units, positive to
// the right. A disabled carousel neither snaps nor runs effects. An update that would hand every effect
// the panels and values it was handed last (nothing moved, no mapping changed, the panels still at the
// scale the scale effect gave them) runs none of them.
class SnappingCarousel final : public ComponentOf<SnappingCarousel> {
public:
    float snappingSpeed = 10;
    bool scaleEffectEnabled = true;
    TransitionMapping scaleEffect{
        {-1000, 1000},
        Curve{{0, 0, KeyMode::Linear}, {0.5f, 1, KeyMode::Linear}, {1, 0, KeyMode::Linear}},
        {0.6f, 1}};

    ScrollRect* View() const;
    std::vector<RectTransform*> Panels() const;
    // The panel nearest the centre now; -1 without panels.
    int CenteredPanel() const;
    // The panel the carousel is settling on; -1 while a finger drags it or before it first updates.
    int TargetPanel() const { return target_; }
    // Eases to panel `index` (clamped to the panels there are).
    void GoToPanel(int index);
    float Displacement(const RectTransform& panel) const;

    // One frame of snapping and the transition effects; the UI system runs it after the scroll views.
    void LateStep(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MoveTowards(RectTransform& content, const RectTransform& panel, float deltaTime);
    void RunEffects(const std::vector<RectTransform*>& panels);

    // What the effects were last handed.
    struct Handed {
        std::vector<RectTransform*> panels;
        std::vector<TransitionEffectBase*> effects;
        std::vector<float> scales; // per panel, while the scale effect is on
        std::vector<float> values; // per panel, each effect's value in turn
        bool operator==(const Handed&) const = default;
    };
    bool PanelsKeptTheirScales(const Handed& now) const;

    int target_ = -1;
    bool wasDragging_ = false;
    Handed handed_;
};

} // namespace engine
