// Library-wide report state: the shading colour and title position from the
// preference file and the rights notice of the footer. Filled when the
// library is loaded, before the program's own start-up: plain C++ only.
#pragma once

#include <cstdint>
#include <string>

namespace km::reports {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb LightGreen { 212, 255, 212 };
inline constexpr Rgb LightGrey { 228, 228, 228 };
inline constexpr Rgb White { 255, 255, 255 };

struct ReportGlobals {
    Rgb ShadingColor = LightGreen;
    std::uint8_t TitleAlignment = 1; // 1 left, 2 centred
    std::string NoticeTemplate; // "XXXX" stands for the current year
    std::string NoticeLine;
};

ReportGlobals& RptGlobs();

/// Load-time set-up: LoadReportPreferences, then BuildNoticeLine.
void InitReportGlobals();
/// Reads korvimvn.prf of the program folder into ShadingColor and
/// TitleAlignment; a file of another size than 6 bytes is set aside as
/// korvimvn.~pr. Never writes the file; any failure leaves the defaults.
void LoadReportPreferences();
/// NoticeLine := NoticeTemplate with the current year for every "XXXX".
void BuildNoticeLine();
/// Every "XXXX" of the template replaced by the year.
std::string NoticeFromTemplate(const std::string& noticeTemplate, int year);
/// The maker's rights notice template, from the build settings.
std::string DefaultNoticeTemplate();

} // namespace km::reports
