/*
 * Swaps in a log sink that copies each message into a list, with a mutex guarding the list against
 * logging from other threads. The sink points at this object, so the destructor must replace it.
 */
#include "tests/support/LogCapture.h"

#include <algorithm>

namespace engine::test {

LogCapture::LogCapture() {
    previous = Log::SetSink([this](LogLevel level, std::string_view message) {
        std::lock_guard lock(mutex);
        lines.push_back({level, std::string(message)});
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous));
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [level](const Line& line) { return line.level == level; }));
}

} // namespace engine::test
