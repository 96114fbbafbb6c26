// calcmgr.sum: the calculation on the calculator window, as the calculator
// report prints it. 19 lines of Windows-1252 text, CR LF, no header.
#pragma once

#include "common/CalculatorKind.h"
#include "common/DataFiles.h"

#include <array>
#include <string>
#include <vector>

namespace km {

/// What the window shows at the moment of printing (texts in Windows-1252).
struct CalcSheet {
    CalculatorKind kind = CalculatorKind::LoanPayment;
    std::string caption; // the window's caption: the selector item, blanks included
    char currencySymbol = '$';
    double inputValue1 = 0;
    bool bottom3Visible = true; // holds results 2 to 4
    std::array<bool, 4> resultVisible { true, true, true, true };
    std::array<std::string, 4> resultCaptions;
    std::array<std::string, 4> resultTexts;
    std::array<bool, 4> inputVisible { true, true, true, true };
    std::array<std::string, 4> inputCaptions;
    std::array<std::string, 4> inputTexts; // texts of the boxes as shown (box 1 is not used)
};

inline constexpr const char* CalcMgrFileName = datafiles::kCalculator;
inline constexpr int CalcMgrFileLineCount = 19;

/// The file's 19 lines.
std::vector<std::string> CalcMgrFileLines(const CalcSheet& sheet);

/// Creates the data folder if missing and writes dataFolder + "calcmgr.sum".
/// Returns false with a message in error when the file cannot be written whole.
bool WriteCalcMgrFile(const CalcSheet& sheet, const std::string& dataFolder, std::string* error = nullptr);

} // namespace km
