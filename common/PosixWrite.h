// Writing a whole buffer to a POSIX descriptor.
#pragma once

#include <cstddef>

namespace km {

/// Writes size bytes, retrying short writes and interruptions; false on the
/// first error, with errno set.
bool WriteAll(int fd, const void* data, std::size_t size);

} // namespace km
