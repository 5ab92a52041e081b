#include "engine/input/PointerEventRelay.h"

namespace engine {

void PointerEventRelay::Relay(PointerEventKind kind, PointerEventData& data) {
    // Entries added by a callback wait for the next event; each callback runs from a copy because a
    // callback may grow the list and move the entries.
    std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i)
        if (entries[i].kind == kind && entries[i].callback) {
            auto callback = entries[i].callback;
            callback(data);
        }
}

} // namespace engine
