/*
 * Looks up an icon by role; the map's transparent comparison accepts a string_view without
 * building a string.
 */
#include "data/UiAssets.h"

#include <stdexcept>

namespace tintwell {

const std::shared_ptr<engine::Texture>& UiAssets::Icon(std::string_view role) const {
    auto it = icons.find(role);
    if (it == icons.end())
        throw std::out_of_range("no UI icon for \"" + std::string(role) + "\"");
    return it->second;
}

} // namespace tintwell
