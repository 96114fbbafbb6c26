#include "planner/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace km {

namespace fs = std::filesystem;

namespace {

    std::string Reason(const std::string& what, const std::string& path, int err)
    {
        return what + " " + path + ": " + std::strerror(err);
    }

    bool WriteAll(int fd, const void* data, std::size_t size)
    {
        const auto* p = static_cast<const char*>(data);
        while (size > 0) {
            const ssize_t n = ::write(fd, p, size);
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

} // namespace

std::string WriteFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    if (path.empty())
        return "No file name given.";

    // Write through a symbolic link so that the link itself survives.
    std::error_code ec;
    fs::path target(path);
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (ec)
            return "Cannot resolve " + path + ": " + ec.message();
        target = resolved;
    }

    struct stat old { };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists) {
        if (S_ISDIR(old.st_mode))
            return Reason("Cannot write", target.string(), EISDIR);
        // A read-only document is not to be replaced behind the user's back.
        if (::access(target.c_str(), W_OK) != 0)
            return Reason("Cannot write", target.string(), errno);
    }

    static std::atomic<unsigned> counter { 0 };
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Keep the temporary name within the file system's limit on name length.
    const std::string stem = target.filename().string().substr(0, 200);
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = (folder
            / ("." + stem + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp"))
                   .string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Reason("Cannot create a file in", folder.string(), errno);
    }
    if (fd < 0)
        return Reason("Cannot create a file in", folder.string(), EEXIST);

    int err = 0;
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        err = errno;
    if (err == 0 && !WriteAll(fd, data, size))
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0 && ::rename(temp.c_str(), target.c_str()) != 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        return Reason("Cannot write", target.string(), err);
    }

    // Make the rename itself durable; a failure here loses nothing.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace km
