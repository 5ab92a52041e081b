#pragma once

namespace tintwell {

// The app run's single sequence of command numbers. Main thread only: a plain increment.
class IdGenerator {
public:
    // The next number; the first of an app run is 1.
    static int GetNextInteger();
    // The next number handed out is newStart + 1.
    static void ResetIntegerGenerator(int newStart);

private:
    static int lastInt;
};

} // namespace tintwell
