/*
 * Numbers a default-made command with the next integer from IdGenerator.
 */
#include "painting/Command.h"

#include "painting/IdGenerator.h"

namespace tintwell {

Command::Command() : id(IdGenerator::GetNextInteger()) {}

} // namespace tintwell
