/*
 * Lets a test swap in another report library and allows only one report call at a time across the
 * process. Reports() returns the installed library, or else a static KorviRps that passes each
 * call to the library's free function of the same name. ReportCall sets the shared flag in its
 * constructor and clears it in its destructor, but only if it was the call that set it.
 */
#include "platform/reportlibrary/ReportLibrary.h"

#include "platform/Dialogs.h"
#include "platform/reportlibrary/korvirps.h"

namespace km {

namespace {

    class KorviRps final : public ReportLibrary {
    public:
        void PmtBalReport(bool balances) noexcept override { ::PmtBalReport(balances); }
        void SummaryReport() noexcept override { ::SummaryReport(); }
        void DebtAnalysisReport() noexcept override { ::DebtAnalysisReport(); }
        void CalcManagerReport(int kind) noexcept override { ::CalcManagerReport(kind); }
        void PrintMvnWorkSheet() noexcept override { ::PrintMvnWorkSheet(); }
        void PrintScreenReport(const QString& caption, const QImage& image) noexcept override
        {
            ::PrintScreenReport(caption, image);
        }
    };

    ReportLibrary* g_installed = nullptr;
    bool g_inProgress = false;

} // namespace

ReportLibrary& Reports()
{
    static KorviRps real;
    return g_installed ? *g_installed : real;
}

void SetReportLibrary(ReportLibrary* library)
{
    g_installed = library;
}

ReportCall::ReportCall(QWidget* parent)
    : m_accepted(!g_inProgress)
{
    if (!m_accepted) {
        Refuse(parent);
        return;
    }
    g_inProgress = true;
}

ReportCall::~ReportCall()
{
    // A refused call never set the flag, so it must not clear the flag held by the call still in
    // progress.
    if (m_accepted)
        g_inProgress = false;
}

bool ReportCall::InProgress()
{
    return g_inProgress;
}

QString ReportCall::RefusalText()
{
    return QStringLiteral("A report preview is already open. Close it before starting another report.");
}

void ReportCall::Refuse(QWidget* parent)
{
    MessageDlg(RefusalText(), MsgDlgType::Information, mbOK, parent);
}

} // namespace km
