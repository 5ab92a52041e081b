/*
 * Turns a picture file into a stored page, and lists and removes such pages. MakePage checks and
 * decodes the bytes, extracts line art at a fixed page size and hands it to BuildPage; Import
 * picks a free name, then writes the original, the sheet and the template. No index is kept: the
 * templates found in the folder are the list of pages, and the next name is worked out from them.
 */
#include "painting/pages/PageImporter.h"

#include "engine/io/CodecError.h"
#include "engine/io/PictureCodec.h"
#include "engine/io/PngCodec.h"
#include "painting/RecordedCommandsFile.h"
#include "painting/pages/PictureLineArt.h"

#include <algorithm>
#include <cstdio>

namespace tintwell {

namespace {

constexpr int NameDigits = 4;
constexpr float PageUnits = 8.4f; // the larger side of every page, world units

std::string PagePath(std::string_view name, std::string_view extension) {
    return std::string(PageImporter::Folder) + "/pages/" + std::string(name) + std::string(extension);
}

std::string OriginalPath(std::string_view name, std::string_view extension) {
    return std::string(PageImporter::Folder) + "/originals/" + std::string(name) + std::string(extension);
}

std::string NameOf(const std::string& templatePath) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is used. For
    // example a/pages/x-0001.json gives x-0001.
    const std::size_t slash = templatePath.rfind('/') + 1;
    return templatePath.substr(slash, templatePath.size() - slash - 5); // without ".json"
}

} // namespace

BuiltPage PageImporter::MakePage(std::span<const std::uint8_t> file, const std::string& name) {
    // Checked before any decoding; the shift by 20 turns bytes into MiB for the message.
    if (file.size() > MaxFileBytes)
        throw PageBuildError("the file is larger than " + std::to_string(MaxFileBytes >> 20) + " MiB");
    // The format is told from the bytes themselves, not from a file name.
    const engine::PictureFormat format = engine::SniffPictureFormat(file);
    if (format == engine::PictureFormat::Unknown)
        throw PageBuildError("the file is not a PNG or JPEG picture");
    const engine::DecodeLimits limits{.maxWidth = 16384, .maxHeight = 16384, .maxPixels = MaxPixels};
    engine::Image picture;
    try {
        picture = engine::DecodePicture(file, limits);
    } catch (const engine::CodecError& error) {
        // Codec errors are turned into PageBuildError, so a caller meets an unreadable picture and
        // an unusable drawing as the same type.
        throw PageBuildError(std::string("the picture cannot be read: ") + error.what());
    }
    return MakePage(picture, name);
}

BuiltPage PageImporter::MakePage(const engine::Image& picture, const std::string& name) {
    if (std::min(picture.Width(), picture.Height()) < MinSide)
        throw PageBuildError("the picture is " + std::to_string(picture.Width()) + " x " +
                             std::to_string(picture.Height()) + " pixels, smaller than " +
                             std::to_string(MinSide) + " on a side");
    // The cast drops any fraction of a pixel.
    const int longSide = static_cast<int>(PixelsPerUnit * PageUnits);
    // A named local, because the page source holds only a pointer to it and BuildPage reads
    // through that.
    const engine::Image lines = LineArtImage(PictureLineArt(picture, longSide));
    BuiltPage page =
        BuildPage({.name = name, .lines = &lines, .pixelsPerUnit = PixelsPerUnit, .regions = {}});
    // A single region means the lines divide nothing, so at least two are needed.
    if (page.regionCount < 2)
        throw PageBuildError("the picture's lines close no area to paint");
    return page;
}

std::string PageImporter::Import(std::span<const std::uint8_t> file) const {
    const std::string name = NextName();
    // Built before anything is written, so a picture that is refused leaves no files behind.
    const BuiltPage page = MakePage(file, name);
    const bool png = engine::SniffPictureFormat(file) == engine::PictureFormat::Png;
    // The template is the page's mark of completion: it goes last. Paths in it are relative to the
    // imported folder, as the shipped ones are to the assets folder.
    folder.CreateFolder(std::string(Folder) + "/pages");
    folder.CreateFolder(std::string(Folder) + "/originals");
    // The original is stored byte for byte. Unknown formats were refused above, so whatever is not
    // PNG is named .jpg.
    folder.WriteAllBytes(OriginalPath(name, png ? ".png" : ".jpg"), file);
    folder.WriteAllBytes(PagePath(name, ".png"), engine::EncodePng(page.sheet));
    folder.WriteAllText(PagePath(name, ".json"), page.artwork.dump(1));
    return name;
}

std::vector<std::string> PageImporter::Names() const {
    std::vector<std::string> names;
    // Only templates are listed, so a sheet left by an interrupted import does not show up as a
    // page.
    for (const std::string& path : folder.ListFiles(std::string(Folder) + "/pages/*.json"))
        names.push_back(NameOf(path));
    return names; // sorted, and the numbers are zero-padded: import order
}

bool PageImporter::Remove(std::string_view name) const {
    // Only its own pages: the name of a shipped page would take that page's painting with it.
    if (!IsPageName(std::string(name)) || !name.starts_with(std::string(CategoryKey) + "-"))
        return false;
    // The template goes first: if removal stops halfway, the page is already off the list. The
    // return value speaks for the template alone.
    const bool existed = folder.Delete(PagePath(name, ".json"));
    folder.Delete(PagePath(name, ".png"));
    // Nothing in the name tells which format the original had, so both are tried.
    for (const char* extension : {".png", ".jpg"})
        folder.Delete(OriginalPath(name, extension));
    // The painting goes with its page: a later page may be given the same name.
    for (const char* extension : {".png", ".jpg", RecordingExtension})
        folder.Delete(std::string(name) + extension);
    return existed;
}

// One above the highest number in use. With 0001 and 0003 the next is 0004, as gaps are not
// filled; once 0003 is removed, the next is 0002.
std::string PageImporter::NextName() const {
    int last = 0;
    for (const std::string& name : Names())
        if (name.starts_with(std::string(CategoryKey) + "-"))
            last = std::max(last, std::atoi(name.c_str() + CategoryKey.size() + 1));
    char number[16];
    // Pads with zeros to NameDigits, so 12 becomes 0012; the buffer has room for any int.
    std::snprintf(number, sizeof number, "%0*d", NameDigits, last + 1);
    return std::string(CategoryKey) + "-" + number;
}

} // namespace tintwell
