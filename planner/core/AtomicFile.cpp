#include "planner/core/AtomicFile.h"

#include "common/PosixWrite.h"

#include <atomic>
#include <cerrno>
#include <csignal>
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

    bool AllDigits(const std::string& s)
    {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    }

    /// Removes ".<name>.<pid>.<n>.tmp" files of saves whose process is gone,
    /// for names with the extension of stem (or stem itself).
    void RemoveOrphanedTemporaries(const fs::path& folder, const std::string& stem)
    {
        const std::string extension = fs::path(stem).extension().string();
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::string name = it->path().filename().string();
            const std::string tail = ".tmp";
            if (name.size() < 2 + tail.size() || name[0] != '.'
                || name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
                continue;
            name = name.substr(1, name.size() - 1 - tail.size()); // <name>.<pid>.<n>
            const std::size_t counterDot = name.rfind('.');
            if (counterDot == std::string::npos || counterDot == 0 || !AllDigits(name.substr(counterDot + 1)))
                continue;
            const std::size_t pidDot = name.rfind('.', counterDot - 1);
            if (pidDot == std::string::npos || pidDot == 0)
                continue;
            const std::string pidText = name.substr(pidDot + 1, counterDot - pidDot - 1);
            const std::string owner = name.substr(0, pidDot);
            if (!AllDigits(pidText) || pidText.size() > 9)
                continue;
            if (owner != stem && (extension.empty() || fs::path(owner).extension().string() != extension))
                continue;
            const pid_t pid = pid_t(std::stol(pidText));
            if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
                continue; // a save in progress, or a process we may not ask about
            struct stat st { };
            if (::lstat(it->path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
                ::unlink(it->path().c_str());
        }
    }

} // namespace

void LetWritesFailPastFileSizeLimit()
{
    // By default SIGXFSZ ends the process and the unsaved plan with it; ignored,
    // the write fails with EFBIG and the save says so, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
}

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
    RemoveOrphanedTemporaries(folder, stem);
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
