#include "painting/IdGenerator.h"

namespace tintwell {

int IdGenerator::lastInt = 0;

int IdGenerator::GetNextInteger() {
    return ++lastInt;
}

void IdGenerator::ResetIntegerGenerator(int newStart) {
    lastInt = newStart;
}

} // namespace tintwell
