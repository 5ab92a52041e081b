#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine::test {

// Collects what is logged while it lives, then puts the previous sink back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    int Count(LogLevel level) const;

private:
    mutable std::mutex mutex;
    std::vector<Line> lines;
    Log::Sink previous;
};

} // namespace engine::test
