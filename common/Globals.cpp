#include "common/Globals.h"

#include "common/DataFiles.h"
#include "common/Dates.h"
#include "common/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace km {

KGlobals& Globals()
{
    static KGlobals globals;
    return globals;
}

void InitGlobals()
{
    KGlobals& g = Globals();
    g.WebSupport = IsWebSupportDate();
    g.BgScheme = 1;
    g.PlanDisplayName.clear();
    g.DataFolder = ProgramFolder() + datafiles::kDataFolderName;
}

void CreateDataFolder(const std::string& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        fs::create_directories(folder, ec);
}

void ClearDataFolder(const std::string& folder)
{
    std::error_code ec;
    // symlink_status: a link to a folder elsewhere is not our data folder. The
    // trailing "/" would make the look-up resolve such a link, so drop it.
    std::string self = folder;
    while (self.size() > 1 && self.back() == '/')
        self.pop_back();
    if (!fs::is_directory(fs::symlink_status(self, ec)))
        return;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        std::string name = p.filename().string();
        if (name.empty() || name[0] == '.')
            continue; // hidden
        std::error_code sec;
        if (!fs::is_regular_file(fs::symlink_status(p, sec)))
            continue; // folders, links, devices stay
        fs::remove(p, sec);
    }
    fs::remove(folder, ec); // fails silently when something is left
}

void CreateDataFolder() { CreateDataFolder(Globals().DataFolder); }
void ClearDataFolder() { ClearDataFolder(Globals().DataFolder); }

} // namespace km
