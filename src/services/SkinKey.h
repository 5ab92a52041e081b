#pragma once

#include <string_view>

namespace tintwell {

// Whether a remote skin key may name a folder under "AbTest/": a plain name of 1 to 64 bytes with no
// "/" or "\", no "..", not "." and no control characters. The cache deletes that folder with
// everything in it, so a key that fails must never reach the disk.
bool IsPlainSkinKey(std::string_view key);

} // namespace tintwell
