// What every report of the library shares: the report form holding the
// kit's report, the opening of the preview window, the common flow of an
// export, the preference set-up, the footer labels and the data-file helpers.
#pragma once

#include "platform/reportkit/Report.h"

#include <QColor>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

namespace km::reports {

class TfrmPreview;

/// A report form: never shown; holds the report QuickRep1 with its bands.
/// Derive one per report, build the bands in the constructor.
class ReportForm {
public:
    /// dataReport: builds DatePreparedText when the preview opens.
    explicit ReportForm(bool dataReport = true);
    virtual ~ReportForm();
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    rk::Report QuickRep1;
    /// "Date Prepared:  M/D/YYYY", set when the preview opens (data reports).
    QString DatePreparedText;
    /// The preview window, released with the form.
    QPointer<TfrmPreview> frmPreview;

    /// The report's preview event: opens the preview window (releasing one
    /// still held), captioned "Generating report, please wait...", hands it
    /// the report and attaches the printer object, and shows it.
    virtual void QuickRep1Preview(rk::Printer* sender);

    /// For a data file that cannot be read during generation: the message
    /// naming the file, then the preview closes so that the export returns
    /// with no report. The caller also leaves its print flag false.
    void AbandonReport(const QString& path);

protected:
    bool m_dataReport;
};

/// The common flow from the form's creation on: binds the preview event,
/// runs the preview (returns when the preview window has closed), then
/// releases the form, its lists and the preview window.
void RunReportForm(std::unique_ptr<ReportForm> form);

/// Tells the user that a report could not be produced, with the cause when
/// there is one. Never throws.
void ReportFailed(const QString& cause) noexcept;

/// Runs the body of an export: whatever it throws ends the report with the
/// library's message box, so that no exception leaves the library.
template <class Body> void RunExport(Body&& body) noexcept
{
    try {
        body();
    } catch (const std::exception& e) {
        ReportFailed(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ReportFailed(QString());
    }
}

/// Folder of the running program + "korvidat/".
QString ReportDataFolder();

/// "Date Prepared:  " + month/day/year without leading zeros.
QString DatePreparedText(const QDate& date);

/// Commas and blanks removed, then a signed decimal whole number read up to
/// the first character that does not belong to it; no digit gives 0.
std::int32_t AmountTextToInt(const QString& text);

/// The library's preference colours as QColor.
QColor ShadingQColor();

/// The shared footer labels, placed on the page (paper coordinates).
struct FooterLabels {
    rk::Label* Bottom0 = nullptr;
    rk::Label* LBottom1 = nullptr;
    rk::Label* LBottom2 = nullptr;
    rk::Label* RBottom1 = nullptr;
};
/// Adds Bottom0 (7-pixel italic, a rule as its bottom frame), LBottom1 and
/// LBottom2 (11-pixel, left-aligned) and RBottom1 (11-pixel, right-aligned)
/// at the given rectangles; captions come from ApplyReportSettings.
FooterLabels AddFooterLabels(rk::Report& report, const QRectF& bottom0, const QRectF& lBottom1,
    const QRectF& lBottom2, const QRectF& rBottom1);

/// Re-reads the preferences, aligns lblTitle by them and fills the footer
/// labels of the report (those it has). Returns the shading colour for the
/// report module's ReportShadingColor.
QColor ApplyReportSettings(rk::Report& report);

/// Footer texts.
QString VersionLine(); // "Korvi Mavren Version 29.7"
QString NoticeLineText();
QString MakerWebAddress(); // empty when the build names no address

/// Reads a report data file (Windows-1252, CR LF) into lines. A file that
/// cannot be opened gives the platform's "Cannot open file %s" message with
/// its path and an empty list (for files read when the form is created).
QStringList LoadDataFile(const QString& path);
/// Reads a data file during generation; nothing (and no message) when it
/// cannot be read: then call ReportForm::AbandonReport(path).
std::optional<QStringList> ReadDataFileForReport(const QString& path);
/// The message for a data file that cannot be used to produce the report.
void ReportDataFileError(const QString& path);

/// A font of the reports: Arial (Liberation Sans here) at pixel size.
QFont ReportFont(int pixelSize, bool bold = false, bool italic = false, bool underline = false);

/// Half an inch all round, taken as 12.7 mm (the worksheet, the screen print).
rk::Margins HalfInchMargins();
/// Three quarters of an inch, half an inch at the bottom (the portrait data reports).
rk::Margins DataReportMargins();

/// The page set-up every report starts from: Letter paper in the given
/// orientation, the margins and the title the preview and the print job carry.
/// The base font is left to the report.
void SetUpPage(rk::Report& report, const QString& title, const rk::Margins& margins,
    QPageLayout::Orientation orientation = QPageLayout::Portrait);

/// The product picture QRImage1, 32 pixels square, at left, top of the band.
rk::Image& AddProductIcon(rk::Band& band, double left = 0, double top = 0);

/// The title lblTitle at 38, 0 of the band: 19-pixel bold, of fixed size
/// (ApplyReportSettings aligns it).
rk::Label& AddReportTitle(rk::Band& band, const QString& caption, double width, double height = 24);

/// LblDatePrepared: 12-pixel bold, right-aligned to the band at top; the
/// header's before-print fills it with DatePreparedText.
rk::Label& AddDatePrepared(rk::Band& band, double top, double height);

/// The page header's "Page " number (bold, right-aligned to the band at pageTop)
/// and the product picture QRImage1 in its top left corner.
void AddPageNumberAndIcon(rk::Band& header, double pageTop);

} // namespace km::reports
