/*
 * Shared machinery for the library's report forms and the helpers their constructors use.
 * RunReportForm binds the report's preview event to the form and runs the blocking preview. It
 * then destroys the form, whose destructor deletes the preview window the form opened. The page,
 * icon, title, date and footer helpers add named elements to a report. ApplyReportSettings later
 * looks those elements up by the same names and fills them from the preferences. The two data-file
 * readers differ only in whether an unreadable file is reported at once or left to AbandonReport.
 */
#include "reports/ReportForm.h"

#include "common/DataFiles.h"
#include "common/Dates.h"
#include "common/LineFile.h"
#include "common/MakerAddresses.h"
#include "common/ProgramFolder.h"
#include "platform/Dialogs.h"
#include "platform/QtText.h"
#include "reports/ProductIcon.h"
#include "reports/ReportGlobals.h"
#include "reports/TfrmPreview.h"

#include <QApplication>
#include <QDir>

namespace km::reports {

ReportForm::ReportForm(bool dataReport)
    : m_dataReport(dataReport)
{
}

ReportForm::~ReportForm()
{
    // Released after the preview has closed, never from one of its handlers.
    delete frmPreview.data();
}

void ReportForm::QuickRep1Preview(rk::Printer* sender)
{
    // Only data reports stamp today's date, and the text is rebuilt each time the preview event
    // fires.
    if (m_dataReport) {
        const Date today = Today();
        DatePreparedText = reports::DatePreparedText(QDate(today.year, today.month, today.day));
    }
    // A window left from an earlier preview event is released before a new one is made, so the
    // form holds at most one.
    delete frmPreview.data();
    // The calling screens are modal: a preview owned by the active modal
    // window stays usable beside it, and so does the caller.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    auto* preview = new TfrmPreview(owner);
    frmPreview = preview;
    preview->setWindowTitle(QStringLiteral("Generating report, please wait..."));
    preview->Report = &QuickRep1;
    preview->attachPrinter(sender);
    preview->show();
}

void ReportForm::AbandonReport(const QString& path)
{
    ReportDataFileError(path);
    // The preview may already be gone. Closing it is what lets the blocking preview call, and with
    // it the export, return.
    if (frmPreview)
        frmPreview->close();
}

void RunReportForm(std::unique_ptr<ReportForm> form)
{
    ReportForm* f = form.get();
    // The lambda captures a raw pointer. It stays valid because the form is released only after
    // preview() has returned.
    f->QuickRep1.onPreview = [f](rk::Printer* p) { f->QuickRep1Preview(p); };
    f->QuickRep1.preview();
    form.reset();
}

QString ReportDataFolder()
{
    return PathToQ(ProgramFolder() + datafiles::kDataFolderName);
}

QString DatePreparedText(const QDate& date)
{
    // Month comes first, with no leading zeros and two blanks after the colon. Month 3, day 5
    // gives "Date Prepared:  3/5/" followed by the year.
    return QStringLiteral("Date Prepared:  %1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

std::int32_t AmountTextToInt(const QString& text)
{
    QString s = text;
    // Examples: " 1,234" becomes "1234" and reads as 1234, "-12x" reads as -12, and "abc" or an
    // empty text reads as 0.
    s.remove(QLatin1Char(','));
    s.remove(QLatin1Char(' '));
    int i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    std::int64_t value = 0;
    for (; i < s.size() && s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (s[i].unicode() - '0');
        // The running value is capped at INT32_MAX + 1, so the 64-bit total cannot overflow on a
        // long digit string. After the sign is applied, the clamp turns a capped positive into
        // INT32_MAX, while a capped negative is exactly INT32_MIN.
        if (value > INT32_MAX + std::int64_t(1))
            value = INT32_MAX + std::int64_t(1); // too long: held at the limit
    }
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

QColor ShadingQColor()
{
    const Rgb c = RptGlobs().ShadingColor;
    return QColor(c.r, c.g, c.b);
}

QFont ReportFont(int pixelSize, bool bold, bool italic, bool underline)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

rk::Margins HalfInchMargins()
{
    const double m = rk::MmToPx(12.7);
    return { m, m, m, m };
}

rk::Margins DataReportMargins()
{
    return { rk::InchesToPx(0.75), rk::InchesToPx(0.5), rk::InchesToPx(0.75), rk::InchesToPx(0.75) };
}

void SetUpPage(rk::Report& report, const QString& title, const rk::Margins& margins,
    QPageLayout::Orientation orientation)
{
    report.paper = QPageSize::Letter;
    report.orientation = orientation;
    report.margins = margins;
    report.reportTitle = title;
}

rk::Image& AddProductIcon(rk::Band& band, double left, double top)
{
    rk::Image& icon = band.add<rk::Image>(QStringLiteral("QRImage1"));
    icon.left = left;
    icon.top = top;
    icon.width = 32;
    icon.height = 32;
    icon.setPicture(ProductIcon());
    return icon;
}

rk::Label& AddReportTitle(rk::Band& band, const QString& caption, double width, double height)
{
    // The title starts at x 38, right of the 32-pixel icon that AddProductIcon places at x 0 by
    // default.
    rk::Label& title = band.addLabel(QStringLiteral("lblTitle"), 38, 0, caption);
    title.font = ReportFont(19, true);
    title.autoSize = false;
    title.width = width;
    title.height = height;
    return title;
}

rk::Label& AddDatePrepared(rk::Band& band, double top, double height)
{
    rk::Label& date = band.addLabel(QStringLiteral("LblDatePrepared"), 0, top, QString());
    date.font = ReportFont(12, true);
    date.height = height;
    date.alignment = Qt::AlignRight;
    date.alignToBand = true;
    return date;
}

void AddPageNumberAndIcon(rk::Band& header, double pageTop)
{
    rk::SysData& page = header.add<rk::SysData>(QStringLiteral("QRSysData1"), QStringLiteral("Page "));
    page.top = pageTop;
    page.height = 15;
    page.font = ReportFont(12, true);
    page.alignment = Qt::AlignRight;
    page.alignToBand = true;
    // Uses AddProductIcon's default position, the band's top left corner.
    AddProductIcon(header);
}

FooterLabels AddFooterLabels(rk::Report& report, const QRectF& bottom0, const QRectF& lBottom1,
    const QRectF& lBottom2, const QRectF& rBottom1)
{
    // Each footer label gets a fixed size in page coordinates. Its caption stays empty until
    // ApplyReportSettings fills it.
    auto place = [&](const char* name, const QRectF& r, QFont font, Qt::Alignment align) {
        rk::Label& l = report.addPageLabel(QLatin1String(name), r.x(), r.y(), QString());
        l.width = r.width();
        l.height = r.height();
        l.autoSize = false;
        l.font = font;
        l.alignment = align;
        return &l;
    };
    FooterLabels f;
    f.Bottom0 = place("Bottom0", bottom0, ReportFont(7, false, true), Qt::AlignLeft);
    f.LBottom1 = place("LBottom1", lBottom1, ReportFont(11), Qt::AlignLeft);
    f.LBottom2 = place("LBottom2", lBottom2, ReportFont(11), Qt::AlignLeft);
    f.RBottom1 = place("RBottom1", rBottom1, ReportFont(11), Qt::AlignRight);
    return f;
}

QString VersionLine()
{
    return QStringLiteral("Korvi Mavren Version 29.7");
}
QString NoticeLineText()
{
    return ToQ(RptGlobs().NoticeLine);
}
QString MakerWebAddress()
{
    return QString::fromStdString(Addresses().WebAddress); // empty: the place stays blank
}

QColor ApplyReportSettings(rk::Report& report)
{
    // The preference file is read again for every report, so a changed file takes effect at the
    // next report.
    LoadReportPreferences();
    const QColor shading = ShadingQColor();
    // Each lookup may find nothing; a report without an element of that name is left as it is.
    if (auto* title = report.find<rk::Label>(QStringLiteral("lblTitle")))
        title->alignment = RptGlobs().TitleAlignment == 1 ? Qt::AlignLeft : Qt::AlignHCenter;
    if (auto* l = report.find<rk::Label>(QStringLiteral("Bottom0"))) {
        l->enabled = true;
        l->frame.bottom = true;
        // Bottom0 is given a single blank caption and shown for the rule its bottom frame draws.
        l->caption = QStringLiteral(" ");
    }
    if (auto* l = report.find<rk::Label>(QStringLiteral("LBottom1"))) {
        l->enabled = true;
        l->caption = VersionLine();
    }
    if (auto* l = report.find<rk::Label>(QStringLiteral("LBottom2"))) {
        l->enabled = true;
        l->caption = NoticeLineText();
    }
    if (auto* l = report.find<rk::Label>(QStringLiteral("RBottom1"))) {
        l->enabled = true;
        l->caption = MakerWebAddress();
    }
    return shading;
}

QStringList LoadDataFile(const QString& path)
{
    auto lines = ReadLineFile(PathFromQ(path));
    if (!lines) {
        // The path is shown with the platform's native separators. The empty list lets the form
        // still be built, with no lines.
        MessageDlg(QStringLiteral("Cannot open file %1").arg(QDir::toNativeSeparators(path)),
            MsgDlgType::Error, mbOK);
        return {};
    }
    QStringList out;
    for (const auto& l : *lines)
        out << ToQ(l);
    return out;
}

std::optional<QStringList> ReadDataFileForReport(const QString& path)
{
    auto lines = ReadLineFile(PathFromQ(path));
    // No message here; the caller's AbandonReport gives it, so the user sees it only once.
    if (!lines)
        return std::nullopt;
    QStringList out;
    for (const auto& l : *lines)
        out << ToQ(l);
    return out;
}

void ReportFailed(const QString& cause) noexcept
{
    // Any exception from building or showing the message is swallowed, because an exception
    // leaving a noexcept function would end the program.
    try {
        QString text = QStringLiteral("The report could not be produced.");
        if (!cause.isEmpty())
            text += QStringLiteral("\n\n") + cause;
        MessageDlg(text, MsgDlgType::Error, mbOK);
    } catch (...) {
        // Nothing more can be told; the export still returns.
    }
}

void ReportDataFileError(const QString& path)
{
    MessageDlg(QStringLiteral("The report cannot be produced: its data file %1 is missing or cannot be read.")
                   .arg(QDir::toNativeSeparators(path)),
        MsgDlgType::Error, mbOK);
}

} // namespace km::reports
