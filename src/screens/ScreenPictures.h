#pragma once

namespace engine {
class Object;
}

namespace tintwell {

// A screen that goes away lets the pictures under `root` (its images and sprites, shown or not) drop
// their decoded pixels and the renderers' copies; each is read again when it is next shown. Only
// pictures read from files on first use let go: made ones keep their pixels.
void ReleaseScreenPictures(const engine::Object& root);

} // namespace tintwell
