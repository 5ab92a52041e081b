#pragma once

#include "engine/io/FileWriter.h"

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <span>
#include <string>

namespace tintwell {

// The name a time-lapse is saved under: the drawing's name (letters, digits, "-" and "_" kept, anything
// else made "-") and the local date, e.g. "Animals-Cat 2026-12-24".
std::string TimeLapseFileName(const std::string& drawingName, std::time_t when);

// Saves a time-lapse and its finished page as "<name>.gif" and "<name>.png" in `folder` (made when
// missing), or, when a file of either name is there already, as "<name> (2)", "<name> (3)"… Each file
// is written atomically and never over another one; a failure leaves neither. Returns the GIF's path.
// Throws engine::IoError or std::filesystem::filesystem_error.
std::filesystem::path SaveTimeLapseFiles(const std::filesystem::path& folder, const std::string& name,
                                         std::span<const std::uint8_t> gif, std::span<const std::uint8_t> png,
                                         const engine::FileWriter& writer = engine::FileWriter());

} // namespace tintwell
