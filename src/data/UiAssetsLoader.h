#pragma once

#include "data/UiAssets.h"

#include <string_view>

namespace tintwell {

class AssetFolder;

// Reads the UI roles file with every icon and sound it names; the fonts must exist. Throws
// AssetLoadError, also when one of the roles the screens use has no icon.
UiAssets LoadUiAssets(AssetFolder& assets, std::string_view path = "ui.json");

} // namespace tintwell
