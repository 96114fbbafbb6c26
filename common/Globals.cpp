/*
 * Keeps the program settings in one lazily built static object and gives them their start-up
 * values, including the data folder path.
 */
#include "common/Globals.h"

#include "common/DataFiles.h"
#include "common/Dates.h"
#include "common/ProgramFolder.h"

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
    // The folder is worked out once here, so a test's program folder override must be set before
    // this call to take effect.
    g.DataFolder = ProgramFolder() + datafiles::kDataFolderName;
}

void ClearDataFolder()
{
    ClearDataFolder(Globals().DataFolder);
}

} // namespace km
