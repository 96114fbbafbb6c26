/*
 * Builds the record panel's texts for one debt from a plan record and lays out the analysis
 * screen's texts as the lines of analysis.sum. AnalysisFileLines writes the record panel, then the
 * minimum panel, then the three compared panels in the order Plus, Const, ConstPlus, and
 * WriteAnalysisFile hands those lines to WriteLineFile. Seven record lines, five minimum lines and
 * six lines for each compared panel make the 30 of kAnalysisFileLines.
 */
#include "planner/core/AnalysisFile.h"

#include "common/LineFile.h"
#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"
#include "planner/core/PlanRecord.h"

namespace km {

TRecordPanelTexts RecordPanelTexts(const TPlanRecord& plan, int slot, int count, char currencySymbol)
{
    TRecordPanelTexts t;
    t.Index = std::to_string(slot);
    t.Total = std::to_string(count);
    t.Name = plan.CreditorName(slot);
    t.Apr = TwoDecimalText(plan.CreditorApr(slot)) + "%";
    // Amounts are cut to whole dollars before formatting, so a balance of 1200.99 shows as 1200
    // dollars.
    t.Bal = FormatCurrencyInt(TruncToInt32(plan.CreditorBalance(slot)), currencySymbol);
    t.Pmt = FormatCurrencyInt(TruncToInt32(plan.CreditorPayment(slot)), currencySymbol);
    t.Cap = FormatCurrencyInt(TruncToInt32(plan.CreditorMinPayment(slot)), currencySymbol);
    // The ratio is held as a fraction, so 0.05 becomes 5.00.
    t.PmtPct = TwoDecimalText(plan.CreditorPaymentRatio(slot) * 100.0) + "%";
    return t;
}

namespace {
    // Each compared panel gives six lines, with the saved years and months joined on one line, for
    // example "2yr 3mo"; Average is not written.
    void AddCompared(std::vector<std::string>& lines, const TAnalysisPanelTexts& p)
    {
        lines.push_back(p.Title);
        lines.push_back(p.Payments);
        lines.push_back(p.Interest);
        lines.push_back(p.Money);
        lines.push_back(p.MoneySaved);
        lines.push_back(p.YrSaved + "yr " + p.MoSaved + "mo");
    }
} // namespace

std::vector<std::string> AnalysisFileLines(const TAnalysisTexts& texts)
{
    std::vector<std::string> lines;
    lines.reserve(kAnalysisFileLines);
    const TRecordPanelTexts& r = texts.Record;
    lines.push_back("Debt Number " + r.Index + " of " + r.Total);
    lines.push_back(r.Name);
    lines.push_back(r.Apr);
    lines.push_back(r.Bal);
    lines.push_back(r.Pmt);
    lines.push_back(r.Cap);
    lines.push_back(r.PmtPct);
    lines.push_back(texts.Std.Title);
    lines.push_back(texts.Std.Payments);
    lines.push_back(texts.Std.Interest);
    lines.push_back(texts.Std.Money);
    lines.push_back(texts.Std.Average);
    AddCompared(lines, texts.Plus);
    AddCompared(lines, texts.Const);
    AddCompared(lines, texts.ConstPlus);
    // Blanking control characters keeps every text on its own line, so the count stays at 30.
    for (std::string& l : lines)
        l = ControlCharsToBlanks(l);
    return lines;
}

bool WriteAnalysisFile(const std::string& path, const TAnalysisTexts& texts, std::string* error)
{
    return WriteLineFile(path, AnalysisFileLines(texts), error);
}

} // namespace km
