// Small file helpers shared by the core tests that work on real files.
#pragma once

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace kmtest {

using Bytes = std::vector<std::uint8_t>;

/// A fresh empty folder under the temporary folder, removed again at the end.
class TempFolder {
public:
    explicit TempFolder(const std::string& name)
        : Path(
            std::filesystem::temp_directory_path() / ("km-test-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    std::string operator/(const std::string& name) const { return (Path / name).string(); }
    /// The folder with its trailing "/".
    std::string Slash() const { return Path.string() + "/"; }
    std::size_t EntryCount() const
    {
        return std::size_t(std::distance(std::filesystem::directory_iterator(Path), {}));
    }

    std::filesystem::path Path;
};

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

/// While alive, no file of this process may grow beyond limit bytes: writes
/// fail (as on a full disk) even for root, for whom permissions do not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_FSIZE, &Old);
        OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = Old;
        lowered.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &Old);
        std::signal(SIGXFSZ, OldHandler);
    }

private:
    rlimit Old {};
    void (*OldHandler)(int) = nullptr;
};

} // namespace kmtest
