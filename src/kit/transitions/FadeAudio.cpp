/*
 * Passes a carousel value on to the panel's category component as music volume and focus, skipping
 * it when it equals the last value handled for that panel. OnTransition gets that value from
 * Entry, which finds or adds the panel's record.
 */
#include "kit/transitions/FadeAudio.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "kit/transitions/ICategoryPanel.h"

#include <vector>

namespace tintwell {

FadeAudio::PanelValue& FadeAudio::Entry(engine::Object& panel) {
    for (auto& entry : oldValues)
        if (entry.panel.Get() == &panel)
            return entry;
    // Done on a miss: records whose panel is gone are dropped before a new one is added, so the
    // list does not grow as panels are replaced.
    std::erase_if(oldValues, [](const PanelValue& entry) { return !entry.panel; });
    return oldValues.emplace_back(PanelValue{&panel, 0});
}

void FadeAudio::OnTransition(engine::RectTransform& panel, float value) {
    PanelValue& entry = Entry(panel.GetObject());
    if (value == entry.oldValue)
        return;
    auto* category = panel.GetObject().GetComponent<ICategoryPanel>();
    if (!category) {
        // An authoring error; the carousel runs every frame, so it is told once.
        if (!reportedMissing)
            engine::Log::Error("FadeAudio: carousel panel \"" + panel.GetObject().Name() +
                               "\" is not a category button");
        reportedMissing = true;
        return;
    }
    category->UpdateMusicVolume(value);
    category->SetIsOnFocus(value > 0.9f);
    entry.oldValue = value;
}

} // namespace tintwell
