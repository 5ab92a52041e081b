#pragma once

#include "engine/core/Component.h"
#include "engine/input/PointerEvents.h"

#include <functional>
#include <vector>

namespace engine {

enum class PointerEventKind { PointerDown, PointerUp, PointerEnter, PointerExit, PointerClick };

// Hands the pointer events of its object to callbacks, so that code elsewhere can listen to a scene
// object without a component of its own there. Entries run in list order; a copy (Instantiate)
// carries the entries as they are. Being a handler of all five kinds, the relay takes these events
// for its object even for kinds it has no entry for, as the nearest handler of the hierarchy.
class PointerEventRelay : public ComponentOf<PointerEventRelay>,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerEnterHandler,
                          public IPointerExitHandler,
                          public IPointerClickHandler {
public:
    struct Entry {
        PointerEventKind kind = PointerEventKind::PointerDown;
        std::function<void(PointerEventData&)> callback;
    };

    std::vector<Entry> entries;

    void OnPointerDown(PointerEventData& data) override { Relay(PointerEventKind::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Relay(PointerEventKind::PointerUp, data); }
    void OnPointerEnter(PointerEventData& data) override { Relay(PointerEventKind::PointerEnter, data); }
    void OnPointerExit(PointerEventData& data) override { Relay(PointerEventKind::PointerExit, data); }
    void OnPointerClick(PointerEventData& data) override { Relay(PointerEventKind::PointerClick, data); }

private:
    void Relay(PointerEventKind kind, PointerEventData& data);
};

} // namespace engine
