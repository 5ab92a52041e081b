/*
 * Builds a base name from the drawing and the date, then saves the GIF and the PNG as a pair under
 * the first free name. Each try writes the GIF first and takes it away again when the PNG cannot
 * follow, so no half pair is left under a name that was given up.
 */
#include "screens/TimeLapseFiles.h"

#include "engine/io/IoError.h"

#include <system_error>

namespace tintwell {

namespace {

constexpr int MostTries = 1000;

} // namespace

std::string TimeLapseFileName(const std::string& drawingName, std::time_t when) {
    std::string name;
    for (const char c : drawingName) {
        // The test goes byte by byte, so a UTF-8 "é", which is two bytes, becomes "--".
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '_';
        name += kept ? c : '-';
    }
    if (name.empty())
        name = "Painting";
    std::tm local{};
    localtime_r(&when, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return name + " " + date;
}

std::filesystem::path SaveTimeLapseFiles(const std::filesystem::path& folder, const std::string& name,
                                         std::span<const std::uint8_t> gif, std::span<const std::uint8_t> png,
                                         const engine::FileWriter& writer) {
    std::filesystem::create_directories(folder);
    for (int n = 1; n <= MostTries; ++n) {
        const std::string base = n == 1 ? name : name + " (" + std::to_string(n) + ")";
        const std::filesystem::path gifPath = folder / (base + ".gif");
        const std::filesystem::path pngPath = folder / (base + ".png");
        std::error_code error;
        // One taken name rules out the pair: with only "Cat.png" there, the GIF moves on to "Cat
        // (2)" too.
        if (std::filesystem::exists(gifPath, error) || std::filesystem::exists(pngPath, error) || error)
            continue;
        // A file may have appeared since the check above, so the write itself has the last word.
        if (!writer.WriteAtomicallyAsNew(gifPath, gif))
            continue;
        try {
            if (writer.WriteAtomicallyAsNew(pngPath, png))
                return gifPath;
        } catch (...) {
            // The error-code overload does not throw, so the rethrow below passes on the write's
            // own failure.
            std::filesystem::remove(gifPath, error);
            throw;
        }
        // The picture's name was taken meanwhile: both go under the next name.
        std::filesystem::remove(gifPath, error);
    }
    throw engine::IoError("no free name for \"" + name + "\" in " + folder.string());
}

} // namespace tintwell
