#pragma once

#include "engine/core/Object.h"
#include "engine/gfx/Texture.h"
#include "engine/io/PngCodec.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace tintwell {

class AssetFolder;
class JsonDocument;
class JsonNode;

// A loaded artwork template: an inactive object tree of sprite parts cut from one sheet.
struct ArtworkTemplate {
    engine::Object* root = nullptr;         // named after the drawing, inactive
    std::shared_ptr<engine::Texture> sheet; // the one texture every part's sprite cuts
    std::string coloredVersion;             // the twin template's path, empty without one
};

// Reads a template file (docs/assets.md) and builds its tree under `parent` (none: the top level)
// as an inactive template: the root and its parts, each with its name, tag, active flag and local
// position, the parts with sprite renderers over rectangles of the sheet. Throws AssetLoadError for
// a missing or malformed file, a sheet that cannot be read or whose size differs from the file's, a
// rectangle that leaves the sheet, or an unknown sorting layer; the half-built tree is destroyed then.
// `referrer` is the field that named the file, for the error when it cannot be read.
ArtworkTemplate LoadArtworkTemplate(AssetFolder& assets, engine::Scene& scene, std::string_view path,
                                    engine::Object* parent = nullptr, const JsonNode* referrer = nullptr);
// The same from the template file already read, and with its sheet's size when that was read too
// (AssetFolder::ReadTextureSize).
ArtworkTemplate BuildArtworkTemplate(AssetFolder& assets, engine::Scene& scene, const JsonDocument& document,
                                     engine::Object* parent = nullptr,
                                     std::optional<engine::ImageSize> sheetSize = std::nullopt);

} // namespace tintwell
