/*
 * Builds the nineteen lines of calcmgr.sum from a snapshot of the calculator window and writes
 * them to the data folder. The lines are the caption, a heading, four result caption and value
 * pairs, a second heading, then four input caption and value pairs: 1 + 1 + 8 + 1 + 8 = 19.
 */
#include "calculators/core/CalcMgrFile.h"

#include "common/Globals.h"
#include "common/LineFile.h"
#include "common/TextHelpers.h"

namespace km {

std::vector<std::string> CalcMgrFileLines(const CalcSheet& s)
{
    // A hidden caption or value is written as one blank rather than left out, so every item keeps
    // its line.
    const std::string blank = " ";
    std::vector<std::string> lines;
    lines.reserve(CalcMgrFileLineCount);
    lines.push_back(TrimLeadingBlanks(s.caption));
    lines.push_back(IsLoanKind(s.kind) ? "Loan Information" : "Investment Information");
    for (std::size_t i = 0; i < 4; ++i) {
        // Results 2 to 4 stand on their own panel, hidden in the price-range calculator.
        const bool shown = s.resultVisible[i] && (i == 0 || s.bottom3Visible);
        lines.push_back(shown ? TrimLeadingBlanks(s.resultCaptions[i]) : blank);
        lines.push_back(shown ? TrimLeadingBlanks(s.resultTexts[i]) : blank);
    }
    lines.push_back("Results From Calculation");
    for (std::size_t i = 0; i < 4; ++i) {
        const bool shown = s.inputVisible[i];
        lines.push_back(shown ? TrimLeadingBlanks(s.inputCaptions[i]) : blank);
        if (!shown)
            lines.push_back(blank);
        else if (i == 0)
            lines.push_back(std::string(1, s.currencySymbol) + FormatMoney(s.inputValue1));
        else
            lines.push_back(s.inputTexts[i]);
    }
    return lines;
}

bool WriteCalcMgrFile(const CalcSheet& sheet, const std::string& dataFolder, std::string* error)
{
    // If the folder cannot be prepared, the file is not written and false is returned.
    if (!PrepareDataFolder(dataFolder, error))
        return false;
    return WriteLineFile(dataFolder + CalcMgrFileName, CalcMgrFileLines(sheet), error);
}

} // namespace km
