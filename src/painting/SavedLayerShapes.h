#pragma once

namespace engine {
class Image;
}

namespace tintwell {

// Whether a saved paint layer of the sheet's size was painted on this sheet: the layer's alpha is the
// sheet's, since no brush changes it, so a painting made on an earlier version of the page (other
// parts, another packing) shows other shapes. A layer of another size never matches.
bool HasTheSheetsShapes(const engine::Image& layer, const engine::Image& sheet);

} // namespace tintwell
