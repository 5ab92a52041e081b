/*
 * Decides from the text alone whether a skin key can stand as a single folder name, without
 * touching the disk.
 */
#include "services/SkinKey.h"

#include <algorithm>

namespace tintwell {

namespace {
constexpr std::size_t MaxKeyBytes = 64;
}

bool IsPlainSkinKey(std::string_view key) {
    if (key.empty() || key.size() > MaxKeyBytes || key == "." || key.find("..") != std::string_view::npos)
        return false;
    // Taking unsigned char keeps UTF-8 bytes from 0x80 up out of the control range; as negative
    // chars they would fail.
    return std::none_of(key.begin(), key.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '/' || c == '\\'; });
}

} // namespace tintwell
