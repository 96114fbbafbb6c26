// The program-wide settings of the debt planner, held in one object.
#pragma once

#include "common/DataFolder.h"

#include <cstdint>
#include <string>

namespace km {

struct KGlobals {
    std::string DataFolder; // program folder + "korvidat/"
    std::uint8_t BgScheme = 1; // background scheme 0..7 (99 in the file means "by colour depth")
    std::uint8_t ShadingChoice = 0; // 0 No Shading, 1 Light Green, 2 Light Gray
    bool ReportCentered = false; // report titles centred
    std::uint8_t MinPaymentAllowed = 0; // 15, 20, 25, 30 or 35 once the preferences apply
    std::string PlanDisplayName; // " name " of the plan document in UTF-8, empty without one
    bool WebSupport = false;
    char CurrencySymbol = '$'; // '$' or Windows-1252 163
};

/// The one set of program globals.
KGlobals& Globals();

/// Start-up values: web support by date, scheme 1, no plan name, data folder
/// beside the program file.
void InitGlobals();

/// ClearDataFolder (common/DataFolder.h) on DataFolder.
void ClearDataFolder();

} // namespace km
