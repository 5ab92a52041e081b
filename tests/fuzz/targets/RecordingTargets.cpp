#include "painting/RecordedCommandsFile.h"
#include "tests/fuzz/FuzzTarget.h"

#include <span>

// A stored recording read back: refused cleanly or decoded whole, and then written and read again.
TINTWELL_FUZZ_TARGET(Recording) {
    try {
        const tintwell::SerializableRecordedCommands commands =
            tintwell::DecodeRecordedCommands(std::span(data, size));
        tintwell::DecodeRecordedCommands(tintwell::EncodeRecordedCommands(commands));
    } catch (const tintwell::RecordingFormatError&) {
    }
}
