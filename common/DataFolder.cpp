#include "common/DataFolder.h"

#include "common/PosixWrite.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace km {

namespace {

    /// The folder's name without trailing "/": with one, a link of that name
    /// would be followed even by a no-follow open.
    std::string Bare(const std::string& folder)
    {
        std::string self = folder;
        while (self.size() > 1 && self.back() == '/')
            self.pop_back();
        return self.empty() ? std::string(".") : self;
    }

    std::string Problem(const std::string& folder, const std::string& what)
    {
        return "The data folder " + folder + " " + what;
    }

    /// Opens an existing folder of this user without following a link in its
    /// last step; -1 and the reason otherwise.
    int OpenOwnFolder(const std::string& self, std::string* why)
    {
        const int dir = ::open(self.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (dir < 0) {
            const int err = errno;
            struct stat st { };
            if (::lstat(self.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
                *why = Problem(self, "is a symbolic link. Remove it and try again.");
            else
                *why = Problem(self, std::string("cannot be opened: ") + std::strerror(err));
            return -1;
        }
        struct stat st { };
        if (::fstat(dir, &st) != 0 || st.st_uid != ::geteuid()) {
            ::close(dir);
            *why = Problem(self, "belongs to another user. Remove it and try again.");
            return -1;
        }
        return dir;
    }

} // namespace

std::string PrepareDataFolder(const std::string& folder)
{
    const std::string self = Bare(folder);
    struct stat st { };
    if (::lstat(self.c_str(), &st) != 0) {
        std::error_code ec;
        const std::filesystem::path parent = std::filesystem::path(self).parent_path();
        if (!parent.empty())
            std::filesystem::create_directories(parent, ec);
        // The umask must not take the owner's own rights away nor leave others
        // any; the program runs its report calls on one thread.
        const mode_t mask = ::umask(077);
        const int made = ::mkdir(self.c_str(), 0700);
        const int err = errno;
        ::umask(mask);
        if (made != 0 && err != EEXIST)
            return Problem(self, std::string("cannot be created: ") + std::strerror(ec ? ec.value() : err));
    } else if (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) {
        return Problem(self, std::string("cannot be created: ") + std::strerror(EEXIST));
    }

    std::string why;
    const int dir = OpenOwnFolder(self, &why);
    if (dir < 0)
        return why;
    if (::fstat(dir, &st) == 0 && (st.st_mode & 07777) != 0700)
        ::fchmod(dir, 0700);
    ::close(dir);
    return {};
}

bool PrepareDataFolder(const std::string& folder, std::string* error)
{
    std::string why = PrepareDataFolder(folder);
    if (why.empty())
        return true;
    if (error)
        *error = std::move(why);
    return false;
}

void ClearDataFolder(const std::string& folder)
{
    const std::string self = Bare(folder);
    std::string why;
    const int dir = OpenOwnFolder(self, &why);
    if (dir < 0)
        return; // missing, a link, or not ours to empty

    std::vector<std::string> plain;
    const int listing = ::dup(dir);
    if (DIR* d = listing >= 0 ? ::fdopendir(listing) : nullptr) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.empty() || name[0] == '.')
                continue; // hidden
            struct stat st { };
            if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
                plain.push_back(name); // folders, links and devices stay
        }
        ::closedir(d);
    } else if (listing >= 0) {
        ::close(listing);
    }
    for (const std::string& name : plain)
        ::unlinkat(dir, name.c_str(), 0);
    ::close(dir);
    ::rmdir(self.c_str()); // fails silently when something is left
}

bool WriteDataFile(const std::string& path, const std::string& content, std::string* error)
{
    const auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    const std::size_t slash = path.rfind('/');
    const std::string folder
        = slash == std::string::npos ? std::string(".") : Bare(path.substr(0, slash + 1));
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return fail("Cannot write file " + path + ": " + std::strerror(EISDIR));

    std::string why;
    const int dir = OpenOwnFolder(folder, &why);
    if (dir < 0)
        return fail(why);
    // Whatever has the name (an earlier file, a planted link) goes first; the
    // new file is then created afresh, so no link or stranger's file is used.
    ::unlinkat(dir, name.c_str(), 0);
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    int err = fd < 0 ? errno : 0;
    ::close(dir);
    if (fd >= 0) {
        if (::fchmod(fd, 0600) != 0 || !WriteAll(fd, content.data(), content.size()))
            err = errno;
        if (::close(fd) != 0 && err == 0)
            err = errno;
    }
    if (err != 0)
        return fail("Cannot write file " + path + ": " + std::strerror(err));
    return true;
}

} // namespace km
