// Test double for the report library seam: records every report call and
// runs a hook inside it, where the real library would show its preview.
#pragma once

#include "platform/reportlibrary/ReportLibrary.h"

#include <functional>
#include <vector>

namespace km {

class RecordingReports final : public ReportLibrary {
public:
    struct Call {
        enum Kind { PmtBal, Summary, DebtAnalysis, CalcManager, WorkSheet, PrintScreen } kind;
        int arg = 0; // PmtBal: 1 for balances; CalcManager: the kind
        QString caption; // PrintScreen
        QImage image; // PrintScreen
    };

    RecordingReports() { SetReportLibrary(this); }
    ~RecordingReports() override { SetReportLibrary(nullptr); }
    RecordingReports(const RecordingReports&) = delete;
    RecordingReports& operator=(const RecordingReports&) = delete;

    /// Runs inside every call, as the user would while the preview is open.
    void onCall(std::function<void(const Call&)> hook) { m_hook = std::move(hook); }
    const std::vector<Call>& calls() const { return m_calls; }
    std::vector<Call::Kind> kinds() const
    {
        std::vector<Call::Kind> k;
        for (const Call& c : m_calls)
            k.push_back(c.kind);
        return k;
    }
    void clear() { m_calls.clear(); }

    void PmtBalReport(bool balances) noexcept override { record({ Call::PmtBal, balances ? 1 : 0, {}, {} }); }
    void SummaryReport() noexcept override { record({ Call::Summary, 0, {}, {} }); }
    void DebtAnalysisReport() noexcept override { record({ Call::DebtAnalysis, 0, {}, {} }); }
    void CalcManagerReport(int kind) noexcept override { record({ Call::CalcManager, kind, {}, {} }); }
    void PrintMvnWorkSheet() noexcept override { record({ Call::WorkSheet, 0, {}, {} }); }
    void PrintScreenReport(const QString& caption, const QImage& image) noexcept override
    {
        record({ Call::PrintScreen, 0, caption, image });
    }

private:
    void record(Call call)
    {
        m_calls.push_back(call);
        if (m_hook)
            m_hook(call);
    }

    std::function<void(const Call&)> m_hook;
    std::vector<Call> m_calls;
};

} // namespace km
