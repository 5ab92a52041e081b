/*
 * Hands out consecutive integers by incrementing one stored counter.
 */
#include "painting/IdGenerator.h"

namespace tintwell {

int IdGenerator::GetNextInteger() {
    return ++lastInt;
}

void IdGenerator::ResetIntegerGenerator(int newStart) {
    // Setting this below numbers already handed out makes them repeat.
    lastInt = newStart;
}

} // namespace tintwell
