// Any preference file gives its six bytes, or the defaults with the file set
// aside and a default file written in its place.
#include "planner/core/Preferences.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One folder per process, removed at exit.
struct ScratchFolder {
    // The trailing slash lets callers append a file name directly, as the folder plus
    // kPreferenceFileName below; the process id keeps parallel fuzzing processes apart.
    ScratchFolder()
        : Path((fs::temp_directory_path() / ("km-fuzz-prefs-" + std::to_string(::getpid()))).string() + "/")
    {
        fs::create_directories(Path);
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        // The error_code overload keeps a failed removal at exit from throwing out of the
        // destructor.
        fs::remove_all(Path, ec);
    }
    std::string Path;
};

const std::string& Folder()
{
    // A function-local static is built on the first call only and destroyed at exit, so the folder
    // is made once per process and removed at exit.
    static const ScratchFolder folder;
    return folder.Path;
}

std::vector<std::uint8_t> Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, which never equals the six default
    // bytes.
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& folder = Folder();
    const std::string file = folder + km::kPreferenceFileName;
    const std::string backup = folder + km::kPreferenceBackupName;
    // The input becomes the preference file, replacing what the previous run left.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));

    std::string note;
    const km::TPreferenceRecord p = km::LoadPreferences(folder, &note);
    // A note is never expected, for either a six-byte file or one of any other size.
    if (!note.empty())
        std::abort();
    const std::vector<std::uint8_t> input(data, data + size);
    // Six bytes must come back field for field in file order with the file untouched; any other
    // size must give the defaults, a default file holding 0, 0, 0, 1, 0, 35, and the input moved
    // to the backup name.
    if (size == 6) {
        const std::vector<std::uint8_t> got = { p.Reserved, p.BgScheme, p.CurrencyChoice, p.ReportShading,
            p.ReportCentered, p.MinPaymentAllowed };
        if (got != input || Read(file) != input)
            std::abort();
    } else {
        const std::vector<std::uint8_t> defaults = { 0, 0, 0, 1, 0, 35 };
        if (!(p == km::TPreferenceRecord {}) || Read(file) != defaults || Read(backup) != input)
            std::abort();
    }
    (void)km::BgSchemeColor(p.BgScheme, 0, 0);
    return 0;
}
