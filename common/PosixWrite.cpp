/*
 * Loops write() until the whole buffer is out, resuming after partial writes and EINTR.
 */
#include "common/PosixWrite.h"

#include <cerrno>

#include <unistd.h>

namespace km {

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        // Any other error stops at once, leaving errno as write() set it.
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

} // namespace km
