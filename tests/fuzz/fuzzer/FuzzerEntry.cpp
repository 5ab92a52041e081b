// The entry point of one fuzzer (scripts/fuzz); the test suite replays the targets without it.
#include "engine/core/Log.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are logged, and a fuzzer makes millions of them.
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const tintwell::fuzz::FuzzFunction target = tintwell::fuzz::FuzzTargets().at(TINTWELL_FUZZ_NAME);
    target(data, size);
    return 0;
}
