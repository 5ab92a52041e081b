#pragma once

#include "painting/SerializableRecordedCommands.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace tintwell {

// A damaged file, or one of a version this build does not read.
struct RecordingFormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The stored form of a drawing's recording, "<drawing>.replay" beside its PNG: the magic "TWRC", a
// version, the number of commands, then each command (little-endian, floats as IEEE 754 bits):
//   stroke: 'S', id, brush name, part name, input point, drawn point, colour, undone, brush state,
//           size on the layer (from version 2)
//   point:  'P', id, input point, drawn point, previous drawn point, speed
// The parts are named, not held: decoded strokes name their part and hold none. Version 1 files are
// still read.
inline constexpr std::uint32_t RecordingFormatVersion = 2;
inline constexpr const char* RecordingExtension = ".replay";

std::vector<std::uint8_t> EncodeRecordedCommands(const SerializableRecordedCommands& commands);
// Throws RecordingFormatError for anything but a whole file of a known version.
SerializableRecordedCommands DecodeRecordedCommands(std::span<const std::uint8_t> bytes);

} // namespace tintwell
