// The program-wide settings of the debt planner, held in one object.
#pragma once

#include <cstdint>
#include <string>

namespace km {

struct KGlobals {
    std::string DataFolder;          // program folder + "korvidat/"
    std::uint8_t BgScheme = 1;       // background scheme 0..7 (99 in the file means "by colour depth")
    std::uint8_t ShadingChoice = 0;  // 0 No Shading, 1 Light Green, 2 Light Gray
    bool ReportCentered = false;     // report titles centred
    std::uint8_t MinPaymentAllowed = 0; // 15, 20, 25, 30 or 35 once the preferences apply
    std::string PlanDisplayName;     // " name " of the plan document, empty without one
    bool WebSupport = false;
    char CurrencySymbol = '$';       // '$' or Windows-1252 163
};

/// The one set of program globals.
KGlobals& Globals();

/// Start-up values: web support by date, scheme 1, no plan name, data folder
/// beside the program file.
void InitGlobals();

/// Creates the data folder (and missing parents); failures are left to the writers.
void CreateDataFolder();
/// Deletes every plain file in the data folder, then the folder. Hidden files,
/// subfolders and links stay, and then so does the folder. Reports nothing.
void ClearDataFolder();

/// Same, on a given folder.
void CreateDataFolder(const std::string& folder);
void ClearDataFolder(const std::string& folder);

} // namespace km
