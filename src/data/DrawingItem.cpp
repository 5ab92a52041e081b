/*
 * Takes a drawing's name from its template object at each call, keeping no copy.
 */
#include "data/DrawingItem.h"

namespace tintwell {

std::string DrawingItem::Name() const {
    const engine::Object* artWork = artWorkTemplate.Get();
    return artWork ? artWork->Name() : std::string();
}

} // namespace tintwell
