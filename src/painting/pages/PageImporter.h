#pragma once

#include "engine/io/DataFolder.h"
#include "painting/pages/PageBuilder.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell {

// Pages a grown-up made from their own pictures, kept in the data folder as a small asset folder of
// their own (`imported/`, laid out as the shipped assets are, so the shipped loaders read them):
//   imported/pages/MyPages-0001.json   the artwork template
//   imported/pages/MyPages-0001.png    its sheet
//   imported/originals/MyPages-0001.jpg (or .png)   the picture as it was given
// A page exists once its template is written, which happens last, so an import cut short leaves no
// half page behind.
class PageImporter {
public:
    static constexpr std::string_view CategoryKey = "MyPages";
    static constexpr std::string_view Folder = "imported";
    // Larger files and pictures are refused before they are decoded.
    static constexpr std::size_t MaxFileBytes = std::size_t{64} << 20;
    static constexpr std::int64_t MaxPixels = 40'000'000;
    // Smaller pictures hold too little of a drawing to become a page a finger can paint.
    static constexpr int MinSide = 64;
    // The resolution of an imported page: about that of the shipped ones.
    static constexpr float PixelsPerUnit = 125;

    explicit PageImporter(engine::DataFolder folder) : folder(std::move(folder)) {}

    // Makes a page of a PNG or JPEG picture of a line drawing and stores it; returns its name.
    // Heavy (decode, threshold, regions): run it on a worker. Throws PageBuildError with one line
    // that says why when the file is not a picture, is too large, or has no usable lines; nothing
    // already stored is touched then.
    std::string Import(std::span<const std::uint8_t> file) const;
    // The page `Import` stores for a file, built and checked but not stored. Pure: safe on a worker.
    static BuiltPage MakePage(std::span<const std::uint8_t> file, const std::string& name);
    // The same for a picture already decoded.
    static BuiltPage MakePage(const engine::Image& picture, const std::string& name);

    // The stored pages' names in the order they were imported.
    std::vector<std::string> Names() const;
    // Removes a page with its original, its painting, thumbnail and recording; false when there was
    // none.
    bool Remove(std::string_view name) const;

    const engine::DataFolder& DataFolder() const { return folder; }

private:
    std::string NextName() const;

    engine::DataFolder folder;
};

} // namespace tintwell
