/*
 * Gives GoogleTest a readable name for each request outcome. It sits in the enum's namespace so
 * that argument-dependent lookup finds it; tests that compare outcomes include it.
 */
#pragma once

#include "engine/net/HttpResponse.h"

#include <ostream>

namespace engine {

// Lets GoogleTest name outcomes in failure messages instead of dumping their bytes.
inline void PrintTo(HttpOutcome outcome, std::ostream* out) {
    // Without a default label, compilers can warn when a new outcome is not handled; unknown
    // values print as their number.
    switch (outcome) {
    case HttpOutcome::Success:
        *out << "Success";
        return;
    case HttpOutcome::ProtocolError:
        *out << "ProtocolError";
        return;
    case HttpOutcome::ConnectionError:
        *out << "ConnectionError";
        return;
    case HttpOutcome::Timeout:
        *out << "Timeout";
        return;
    case HttpOutcome::TooLarge:
        *out << "TooLarge";
        return;
    case HttpOutcome::Cancelled:
        *out << "Cancelled";
        return;
    }
    *out << "HttpOutcome(" << static_cast<int>(outcome) << ")";
}

} // namespace engine
