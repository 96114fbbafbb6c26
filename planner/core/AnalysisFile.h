// The analysis screen's texts: the record panel of one debt, and analysis.sum,
// the 30 lines the debt analysis report prints, copied from what the screen shows.
#pragma once

#include "common/DataFiles.h"

#include <string>
#include <vector>

namespace km {

struct TPlanRecord;

inline constexpr int kAnalysisFileLines = 30;
inline constexpr const char* kAnalysisFileName = datafiles::kAnalysis;

/// The texts of the record panel for one debt (Windows-1252).
struct TRecordPanelTexts {
    std::string Index; // StatusBarIndex
    std::string Total; // StatusBarTotal
    std::string Name; // RecordName, as entered
    std::string Apr; // RecordApr "12.00%"
    std::string Bal; // RecordBal "$1,200"
    std::string Pmt; // RecordPmt
    std::string Cap; // RecordCap (minimum payment)
    std::string PmtPct; // RecordPmtPct "5.00%"
};

/// The record panel texts of slot `slot` of `plan`, out of `count` debts.
TRecordPanelTexts RecordPanelTexts(const TPlanRecord& plan, int slot, int count, char currencySymbol);

/// The texts of one scenario panel as shown: the minimum panel fills Average,
/// the compared panels the three saved figures.
struct TAnalysisPanelTexts {
    std::string Title;
    std::string Payments;
    std::string Interest;
    std::string Money;
    std::string Average;
    std::string MoneySaved;
    std::string YrSaved;
    std::string MoSaved;
};

/// Everything analysis.sum copies from the screen.
struct TAnalysisTexts {
    TRecordPanelTexts Record;
    TAnalysisPanelTexts Std;
    TAnalysisPanelTexts Plus;
    TAnalysisPanelTexts Const;
    TAnalysisPanelTexts ConstPlus;
};

/// The 30 lines of analysis.sum. A CR or LF inside a text (only possible from
/// a crafted plan document) becomes a blank, so the file keeps its 30 lines.
std::vector<std::string> AnalysisFileLines(const TAnalysisTexts& texts);

/// Writes analysis.sum (CR LF lines) at `path`, replacing it. False with
/// `error` set when it cannot be written whole.
bool WriteAnalysisFile(const std::string& path, const TAnalysisTexts& texts, std::string* error = nullptr);

} // namespace km
