/*
 * Finds the executable's folder through /proc/self/exe, falling back to the current directory,
 * unless a test override is set; each result ends in "/".
 */
#include "common/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace km {

namespace {
    std::string& FolderOverride()
    {
        static std::string folder;
        return folder;
    }
} // namespace

std::string ProgramFolder()
{
    if (!FolderOverride().empty())
        return FolderOverride();
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If current_path fails too it gives an empty path, which the check below turns into "/".
    std::string folder = ec ? std::filesystem::current_path(ec).string() : exe.parent_path().string();
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

void SetProgramFolderForTesting(const std::string& folder)
{
    std::string f = folder;
    // An empty override stays empty, so ProgramFolder() goes back to the real folder.
    if (!f.empty() && f.back() != '/')
        f += '/';
    FolderOverride() = f;
}

} // namespace km
