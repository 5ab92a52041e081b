#pragma once

namespace tintwell {

// A sequence of command numbers; the paint board keeps one for its commands. Main thread only.
class IdGenerator {
public:
    // The next number; the first is 1.
    int GetNextInteger();
    // The next number handed out is newStart + 1.
    void ResetIntegerGenerator(int newStart);

private:
    int lastInt = 0;
};

} // namespace tintwell
