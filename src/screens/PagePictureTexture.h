#pragma once

#include "engine/async/Task.h"
#include "engine/io/Image.h"

#include <memory>

namespace engine {
class Object;
class Texture;
} // namespace engine

namespace tintwell {

class PagePicture;

// A small picture of an unpainted page drawn from its own parts and sheet, for a page that ships no
// tile picture (the pages made of the user's pictures): at most `maxHeight` pixels tall, on white.
engine::Image DrawPagePicture(const PagePicture& page, const engine::Texture& sheet, int maxHeight);

// The same as a texture, drawn on a worker (it decodes the sheet and touches every pixel of the page);
// the sheet is let go again afterwards unless it was in memory before. Null for an artwork without
// parts.
engine::Task<std::shared_ptr<engine::Texture>> DrawPagePictureAsync(const engine::Object& artwork,
                                                                    int maxHeight);

// Averages blocks of factor x factor pixels; the edge blocks average what they cover.
engine::Image ShrinkImage(const engine::Image& image, int factor);

} // namespace tintwell
