/*
 * Puts a callback in the engine's log sink that copies each message with its level into a list,
 * which tests search through Contains or read directly. Recorders that overlap must end in reverse
 * order of creation, since each one restores the sink it found.
 */
#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tintwell::test {

// Collects what is logged while it lives, then puts the previous sink back.
class LogRecorder {
public:
    struct Line {
        engine::LogLevel level;
        std::string message;
    };

    LogRecorder() {
        previous = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
            lines.push_back({level, std::string(message)});
        });
    }
    ~LogRecorder() { engine::Log::SetSink(previous); }
    // The installed callback holds this object's address, so a copy would not receive any lines
    // and would restore the sink a second time.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool Contains(engine::LogLevel level, std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return line.level == level && line.message.find(text) != std::string::npos;
        });
    }

    std::vector<Line> lines;

private:
    engine::Log::Sink previous;
};

} // namespace tintwell::test
