/*
 * Holds the single report-state object and fills it from the preference file and the build's
 * notice template. LoadReportPreferences falls back to the defaults when the file is missing or
 * cannot be read. A file of the wrong size is moved to the backup name; otherwise the record's
 * centring and shading fields are mapped. InitReportGlobals sets the template before
 * BuildNoticeLine puts the year into it, and that order is required.
 */
#include "reports/ReportGlobals.h"

#include "BuildSettings.h"
#include "common/Dates.h"
#include "common/PreferenceRecord.h"
#include "common/ProgramFolder.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

namespace km::reports {

ReportGlobals& RptGlobs()
{
    // A function-local static is built on first use, so the load-time initializer below can use it
    // whatever order this library's globals are initialized in.
    static ReportGlobals globs;
    return globs;
}

namespace {
    void UseDefaults()
    {
        RptGlobs().TitleAlignment = 1;
        RptGlobs().ShadingColor = LightGreen;
    }
} // namespace

void LoadReportPreferences()
{
    namespace fs = std::filesystem;
    const std::string folder = ProgramFolder();
    const fs::path prf = folder + kPreferenceFileName;
    const fs::path backup = folder + kPreferenceBackupName;
    std::error_code ec;
    if (!fs::exists(prf, ec)) {
        UseDefaults();
        return;
    }
    const auto size = fs::file_size(prf, ec);
    if (ec) {
        UseDefaults(); // unreadable: the defaults, never a stop
        return;
    }
    // A file of the wrong size replaces any earlier backup and the defaults are used. Errors from
    // remove and rename are ignored.
    if (size != kPreferenceFileSize) {
        UseDefaults();
        fs::remove(backup, ec);
        fs::rename(prf, backup, ec);
        return;
    }
    std::ifstream in(prf, std::ios::binary);
    std::array<std::uint8_t, kPreferenceFileSize> bytes {};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        UseDefaults();
        return;
    }
    const TPreferenceRecord rec = ParsePreferenceBytes(bytes);
    // ReportCentered 1 gives TitleAlignment 2 (centred); any other value gives 1 (left).
    RptGlobs().TitleAlignment = rec.ReportCentered == 1 ? 2 : 1;
    switch (rec.ReportShading) {
    case 1:
        RptGlobs().ShadingColor = LightGreen;
        break;
    case 2:
        RptGlobs().ShadingColor = LightGrey;
        break;
    default:
        RptGlobs().ShadingColor = White;
        break;
    }
}

std::string NoticeFromTemplate(const std::string& noticeTemplate, int year)
{
    std::string out = noticeTemplate;
    const std::string y = std::to_string(year);
    // Each search resumes past the year just inserted, so the scan only moves forward. The
    // template "A XXXX B XXXX" with year 7 gives "A 7 B 7".
    for (auto pos = out.find("XXXX"); pos != std::string::npos; pos = out.find("XXXX", pos + y.size()))
        out.replace(pos, 4, y);
    return out;
}

std::string DefaultNoticeTemplate()
{
    return std::string("Copyright (c) ") + std::to_string(build::FirstYear) + "-XXXX " + build::MakerName
        + ". " + build::RightsNotice;
}

void BuildNoticeLine()
{
    RptGlobs().NoticeLine = NoticeFromTemplate(RptGlobs().NoticeTemplate, CurrentYear());
}

void InitReportGlobals()
{
    RptGlobs().NoticeTemplate = DefaultNoticeTemplate();
    LoadReportPreferences();
    BuildNoticeLine();
}

namespace {
    // Runs as the library loads, before the program's own start-up.
    struct LoadTimeInit {
        LoadTimeInit() { InitReportGlobals(); }
        ~LoadTimeInit()
        {
            RptGlobs().NoticeLine.clear();
            RptGlobs().NoticeTemplate.clear();
        }
    } loadTimeInit;
} // namespace

} // namespace km::reports
