#pragma once

#include <filesystem>
#include <sys/types.h>

namespace engine {

// Opens a regular file for `flags` (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, ...) without following
// a symbolic link in the last component and without blocking on a FIFO or a device: a file the app
// reads or appends is its own file, never whatever a link or a special file would hand it. Returns
// the descriptor, or -1 with errno set (ELOOP for a link, EINVAL for anything but a regular file).
int OpenRegularFile(const std::filesystem::path& path, int flags, mode_t mode = 0);

} // namespace engine
