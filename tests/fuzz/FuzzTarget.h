#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace tintwell::fuzz {

// One input in, no result out: a target returns normally for any input it refuses cleanly, and
// anything else (a crash, a sanitizer report, an exception that escapes) is a finding.
using FuzzFunction = void (*)(const std::uint8_t* data, std::size_t size);

std::map<std::string, FuzzFunction>& FuzzTargets();

struct FuzzRegistration {
    FuzzRegistration(const char* name, FuzzFunction function) { FuzzTargets()[name] = function; }
};

} // namespace tintwell::fuzz

// Defines a fuzz target: in a fuzzer it is the fuzzer's entry point, in the test suite it replays
// the committed corpus (tests/fuzz/corpus/<Name>/).
#define TINTWELL_FUZZ_TARGET(Name)                                                                           \
    static void Fuzz##Name(const std::uint8_t* data, std::size_t size);                                      \
    static const ::tintwell::fuzz::FuzzRegistration registration##Name(#Name, Fuzz##Name);                   \
    static void Fuzz##Name(const std::uint8_t* data, std::size_t size)
