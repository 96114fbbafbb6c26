// The report library frame: preferences, notice, amount parser, date text,
// report settings, data files and the common flow of an export.
#include "GuiTestMain.h"
#include "common/ProgramFolder.h"
#include "reports/ReportForm.h"
#include "reports/ReportGlobals.h"
#include "reports/TfrmPreview.h"
#include "tests/support/ScriptedUi.h"
#include "tests/support/TestAddresses.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace km::reports;

namespace {

// Replaces the file's contents with the given bytes. A failed open records a test failure and
// returns from this helper only, so the calling test keeps running.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file compares equal to empty
// content instead of stopping the test.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small data report: one line per line of its data file, read as
// generation starts, with the shared page header texts.
class LinesForm : public ReportForm {
public:
    // Builds the report in code: a page header with the title and a right-aligned date, one detail
    // band per data line, and the shared footer labels. The data file is not read here; it is read
    // each time generation begins.
    explicit LinesForm(QString file)
        : m_file(std::move(file))
    {
        rk::Report& r = QuickRep1;
        r.margins = { 72, 48, 72, 72 };
        r.reportTitle = "Lines";
        rk::Band& header = r.addBand("PmtPageHeader", rk::BandType::PageHeader, 89);
        header.addLabel("lblTitle", 38, 0, "Lines");
        rk::Label& date = header.addLabel("LblDatePrepared", 0, 40, "");
        date.alignment = Qt::AlignRight;
        date.alignToBand = true;
        // Copies DatePreparedText into the date label each time the header prints. The lambda
        // holds a reference to a label owned by the report, which this form owns, so the reference
        // lasts as long as the lambda does.
        header.onBeforePrint = [this, &date](rk::Band&, bool&) { date.caption = DatePreparedText; };
        rk::Band& line = r.addBand("DetailLine", rk::BandType::SubDetail, 17);
        rk::Label& text = line.addLabel("lblLine", 0, 0, "");
        // Called by the report for each detail record. The cursor m_next advances on every call,
        // and `more` is worked out from the advanced cursor against the line count.
        line.onNeedData = [this, &text](rk::Band&, bool& more) {
            // Sets the caption only while the cursor is inside m_lines, so a call past the last
            // line never indexes out of range.
            if (m_next < m_lines.size())
                text.caption = m_lines[m_next];
            ++m_next;
            more = m_lines.size() >= m_next;
        };
        // The four rectangles hold the footer label positions. The tests later find LBottom1 at
        // (72, 962) and RBottom1 at (408, 962), the second and fourth rectangles.
        AddFooterLabels(
            r, { 72, 948, 672, 12 }, { 72, 962, 336, 15 }, { 72, 977, 336, 15 }, { 408, 962, 336, 15 });
        // Runs at the start of every generation. The cursor is reset here so that a second
        // generation from the same form, such as a print from the preview, starts again at the
        // first line.
        r.onBeforePrint = [this](rk::Report&, bool& printReport) {
            m_next = 0;
            auto lines = ReadDataFileForReport(m_file);
            // An unreadable data file abandons the report with its path and cancels printing. An
            // empty but readable file also cancels printing, without any message.
            if (!lines) {
                AbandonReport(m_file);
                printReport = false;
                return;
            }
            m_lines = *lines;
            printReport = !m_lines.isEmpty();
        };
    }

private:
    // Path of the data file, kept so it can be read again on each generation.
    QString m_file;
    // Lines from the last successful read, without their line endings.
    QStringList m_lines;
    qsizetype m_next = 0;
};

// Returns the first top-level widget named frmPreview that is visible, or null. A preview that is
// hidden or already closed counts as none.
QWidget* VisiblePreview()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmPreview" && w->isVisible())
            return w;
    return nullptr;
}

// Collects the page's text items in page order, so the preview and each print can be compared as
// plain string lists.
QStringList PageTexts(const rk::Page& page)
{
    QStringList out;
    for (const rk::PageItem* t : page.texts())
        out << t->text;
    return out;
}

} // namespace

class TestReportFrame : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void preferenceBytes_data();
    void preferenceBytes();
    void missingPreferenceFileGivesDefaults();
    void preferenceFileOfSevenBytesIsSetAside();
    void noticeTakesTheYearForEveryPlaceholder();
    void amountTextToInt_data();
    void amountTextToInt();
    void datePreparedTextHasNoLeadingZeros();
    void applyReportSettingsSetsTitleAndFooter();
    void footerWebAddress_data();
    void footerWebAddress();
    void missingFileAtCreationIsReportedByPath_data();
    void missingFileAtCreationIsReportedByPath();
    void unreadableFileDuringGenerationEndsTheExport();
    void twoPrintsFromOnePreviewAreIdentical();
    void closingThePreviewDuringGenerationEndsTheExport();
    void libraryExportsOnlyTheSixProcedures();

private:
    // One scratch folder shared by every test in this object; init empties it before each test.
    QTemporaryDir m_dir;
    // Builds an absolute path for a file inside the scratch folder.
    QString path(const QString& name) const { return m_dir.path() + "/" + name; }
};

// Wipes and recreates the scratch folder so no earlier test's korvimvn.prf or data files remain.
// It then points the program folder at it, so the preference file and the data files are looked up
// there.
void TestReportFrame::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    km::SetProgramFolderForTesting(m_dir.path().toStdString());
}

// Clears the program folder override so later tests do not pick up this scratch folder.
void TestReportFrame::cleanup()
{
    km::SetProgramFolderForTesting({});
}

// Byte 3 chooses the shading and byte 4 the title alignment. The rows show shading 0 and 3 giving
// white, 1 giving green and 2 giving grey. A byte 4 of 1 gives alignment 2, and 0 or 2 give
// alignment 1.
void TestReportFrame::preferenceBytes_data()
{
    QTest::addColumn<int>("shading");
    QTest::addColumn<int>("centred");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("alignment");
    QTest::newRow("no shading, left") << 0 << 0 << QColor(255, 255, 255) << 1;
    QTest::newRow("green, centred") << 1 << 1 << QColor(212, 255, 212) << 2;
    QTest::newRow("grey, byte 4 = 2 is left") << 2 << 2 << QColor(228, 228, 228) << 1;
    QTest::newRow("byte 3 = 3 is white") << 3 << 1 << QColor(255, 255, 255) << 2;
}

// Builds a six-byte record whose bytes 1, 2 and 5 stay fixed while bytes 3 and 4 come from the
// row.
void TestReportFrame::preferenceBytes()
{
    QFETCH(int, shading);
    QFETCH(int, centred);
    QFETCH(QColor, colour);
    QFETCH(int, alignment);
    QByteArray rec(6, '\0');
    rec[1] = 1;
    rec[2] = 0;
    rec[3] = char(shading);
    rec[4] = char(centred);
    rec[5] = 25;
    WriteBytes(path("korvimvn.prf"), rec);
    LoadReportPreferences();
    QCOMPARE(ShadingQColor(), colour);
    QCOMPARE(int(RptGlobs().TitleAlignment), alignment);
    QCOMPARE(ReadBytes(path("korvimvn.prf")), rec); // read, never written
}

// Non-default values are set first, so the green shading and alignment 1 that follow can only come
// from the load applying its defaults.
void TestReportFrame::missingPreferenceFileGivesDefaults()
{
    RptGlobs().ShadingColor = White;
    RptGlobs().TitleAlignment = 2;
    LoadReportPreferences();
    QCOMPARE(ShadingQColor(), QColor(212, 255, 212));
    QCOMPARE(int(RptGlobs().TitleAlignment), 1);
    QVERIFY(!QFile::exists(path("korvimvn.prf")));
}

// A record one byte longer than the six-byte form is rejected. Defaults apply, the file is moved
// to the .~pr backup name, and that backup's earlier contents are overwritten.
void TestReportFrame::preferenceFileOfSevenBytesIsSetAside()
{
    const QByteArray seven("\x00\x01\x00\x02\x01\x19\x07", 7);
    WriteBytes(path("korvimvn.prf"), seven);
    WriteBytes(path("korvimvn.~pr"), "older backup");
    RptGlobs().ShadingColor = White;
    LoadReportPreferences();
    QCOMPARE(ShadingQColor(), QColor(212, 255, 212));
    QCOMPARE(int(RptGlobs().TitleAlignment), 1);
    QVERIFY(!QFile::exists(path("korvimvn.prf")));
    QCOMPARE(ReadBytes(path("korvimvn.~pr")), seven);
}

// Every XXXX is replaced by the given year, and a template without the placeholder comes back
// unchanged.
void TestReportFrame::noticeTakesTheYearForEveryPlaceholder()
{
    QCOMPARE(QString::fromStdString(NoticeFromTemplate("(c) 1998-XXXX Maker; XXXX", 2031)),
        QString("(c) 1998-2031 Maker; 2031"));
    QCOMPARE(QString::fromStdString(NoticeFromTemplate("no year", 2031)), QString("no year"));
    // The library's own template carries the placeholder.
    QVERIFY(DefaultNoticeTemplate().find("XXXX") != std::string::npos);
    QVERIFY(RptGlobs().NoticeLine.find("XXXX") == std::string::npos);
}

// Commas are skipped and blanks trimmed. Text with no leading digits gives 0, parsing stops at the
// first letter, decimals are cut, and an overflowing value is held at the largest int.
void TestReportFrame::amountTextToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("thousands") << "1,234" << 1234;
    QTest::newRow("blanks around") << " 56 " << 56;
    QTest::newRow("stars") << "***" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("negative") << "-1,000" << -1000;
    QTest::newRow("stops at a letter") << "12a" << 12;
    QTest::newRow("decimals cut") << "1,250.75" << 1250;
    QTest::newRow("too long held at the limit") << "99,999,999,999" << 2147483647;
}

void TestReportFrame::amountTextToInt()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(AmountTextToInt(text), value);
}

// Month and day carry no leading zero, and two spaces follow the colon.
void TestReportFrame::datePreparedTextHasNoLeadingZeros()
{
    QCOMPARE(DatePreparedText(QDate(2027, 1, 5)), QString("Date Prepared:  1/5/2027"));
    QCOMPARE(DatePreparedText(QDate(2027, 12, 25)), QString("Date Prepared:  12/25/2027"));
}

// A record with byte 3 set to 2 and byte 4 set to 1 should give grey shading as the return value
// and a centred title.
void TestReportFrame::applyReportSettingsSetsTitleAndFooter()
{
    QByteArray rec(6, '\0');
    rec[3] = 2;
    rec[4] = 1;
    WriteBytes(path("korvimvn.prf"), rec);
    LinesForm form(path("lines.txt"));
    const QColor shading = ApplyReportSettings(form.QuickRep1);
    QCOMPARE(shading, QColor(228, 228, 228));
    QCOMPARE(form.QuickRep1.find<rk::Label>("lblTitle")->alignment, Qt::Alignment(Qt::AlignHCenter));
    auto* bottom0 = form.QuickRep1.find<rk::Label>("Bottom0");
    QCOMPARE(bottom0->caption, QString(" "));
    QVERIFY(bottom0->frame.bottom);
    QCOMPARE(form.QuickRep1.find<rk::Label>("LBottom1")->caption, QString("Korvi Mavren Version 29.7"));
    QCOMPARE(
        form.QuickRep1.find<rk::Label>("LBottom2")->caption, QString::fromStdString(RptGlobs().NoticeLine));

    // The footer prints on the page at its own place.
    WriteBytes(path("lines.txt"), "one\r\ntwo\r\n");
    // Generates into an in-memory printer so the placed items can be checked without a preview or
    // a device.
    rk::Printer p;
    QVERIFY(form.QuickRep1.generate(p));
    const auto version = p.page(1)->itemsNamed("LBottom1");
    QCOMPARE(version.back()->text, QString("Korvi Mavren Version 29.7"));
    QCOMPARE(version.back()->rect.topLeft(), QPointF(72, 962));
}

void TestReportFrame::footerWebAddress_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("set") << "https://www.maker.test/";
    QTest::newRow("none") << "";
}

// With or without an address, the web label is placed exactly once at (408, 962); only its text
// changes.
void TestReportFrame::footerWebAddress()
{
    QFETCH(QString, address);
    km::MakerAddresses addresses = kmtest::SampleAddresses();
    addresses.WebAddress = address.toStdString();
    kmtest::ScopedAddresses scoped(addresses);
    WriteBytes(path("lines.txt"), "one\r\n");
    LinesForm form(path("lines.txt"));
    ApplyReportSettings(form.QuickRep1);
    rk::Printer p;
    QVERIFY(form.QuickRep1.generate(p));
    // Without an address its place stays blank; the rest of the footer prints as ever.
    const auto web = p.page(1)->itemsNamed("RBottom1");
    QCOMPARE(web.size(), size_t(1));
    QCOMPARE(web.back()->text, address);
    QCOMPARE(web.back()->rect.topLeft(), QPointF(408, 962));
    QCOMPARE(p.page(1)->itemsNamed("LBottom1").back()->text, QString("Korvi Mavren Version 29.7"));
}

void TestReportFrame::missingFileAtCreationIsReportedByPath_data()
{
    // An empty row uses the scratch folder itself. The other row adds a non-ASCII folder name to
    // check that paths round-trip through the std::string program folder.
    QTest::addColumn<QString>("programFolder"); // under the scratch folder
    QTest::newRow("plain") << QString();
    QTest::newRow("beyond ASCII") << QStringLiteral("J\u00fcrgen/");
}

void TestReportFrame::missingFileAtCreationIsReportedByPath()
{
    QFETCH(QString, programFolder);
    const QString data = path(programFolder + QStringLiteral("korvidat/"));
    QVERIFY(QDir().mkpath(data));
    // encodeName gives the local 8-bit encoding, which ReportDataFolder must turn back into the
    // same QString path.
    km::SetProgramFolderForTesting(QFile::encodeName(path(programFolder)).toStdString());
    QCOMPARE(ReportDataFolder(), data);
    km::ScriptedUi ui;
    // A missing data file yields an empty list and one message naming its full path. Once the file
    // exists, lines come back split on CRLF without new messages.
    const QStringList lines = LoadDataFile(ReportDataFolder() + QStringLiteral("cname.sum"));
    QVERIFY(lines.isEmpty());
    QCOMPARE(ui.messages().size(), size_t(1));
    QCOMPARE(
        ui.messages().front().text, QString("Cannot open file %1").arg(data + QStringLiteral("cname.sum")));
    WriteBytes(data + QStringLiteral("cname.sum"), "Visa\r\nCar Loan\r\n");
    QCOMPARE(
        LoadDataFile(ReportDataFolder() + QStringLiteral("cname.sum")), (QStringList { "Visa", "Car Loan" }));
    QCOMPARE(ui.messages().size(), size_t(1));
}

// If the export returned only because this guard closed a preview, the guard would no longer be
// active. An active guard therefore shows the export returned on its own within five seconds.
void TestReportFrame::unreadableFileDuringGenerationEndsTheExport()
{
    km::ScriptedUi ui;
    // The export must come back by itself: no preview left to close.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] {
        if (QWidget* w = VisiblePreview())
            w->close();
    });
    guard.start(5000);
    RunReportForm(std::make_unique<LinesForm>(path("analysis.sum")));
    QVERIFY(guard.isActive());
    QCOMPARE(ui.messages().size(), size_t(1));
    QVERIFY(ui.messages().front().text.contains(QDir::toNativeSeparators(path("analysis.sum"))));
    QVERIFY(!VisiblePreview());
}

void TestReportFrame::twoPrintsFromOnePreviewAreIdentical()
{
    WriteBytes(path("lines.txt"), "Visa\r\nCar Loan\r\nHouse\r\n");
    // Each print generates the report again into a printer object of its own.
    std::vector<QStringList> prints;
    // Each print regenerates the report into a fresh printer. The texts captured here are exactly
    // what that print is about to produce.
    rk::Report::setPrintSetupHook([&](rk::Report& r, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path(QString("print%1.pdf").arg(prints.size())));
        rk::Printer copy;
        r.generate(copy); // what the print is about to produce
        prints.push_back(PageTexts(*copy.page(1)));
        return true;
    });
    QStringList shown;
    QTimer poll;
    // Waits until the preview title ends in FINISHED, meaning generation is complete. It then
    // records the shown page and prints twice before closing.
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* w = qobject_cast<TfrmPreview*>(VisiblePreview());
        if (!w || !w->windowTitle().endsWith("FINISHED"))
            return;
        poll.stop();
        shown = PageTexts(*w->QRPreview->qrPrinter()->page(1));
        w->PrintClick();
        w->PrintClick();
        w->close();
    });
    poll.start(10);
    RunReportForm(std::make_unique<LinesForm>(path("lines.txt")));
    rk::Report::setPrintSetupHook({});
    QCOMPARE(prints.size(), size_t(2));
    QCOMPARE(prints[0], prints[1]);
    QCOMPARE(prints[0], shown);
    QVERIFY(shown.contains(DatePreparedText(QDate::currentDate())));
    QVERIFY(shown.contains("House"));
    QVERIFY(ReadBytes(path("print0.pdf")).startsWith("%PDF"));
    QVERIFY(ReadBytes(path("print1.pdf")).startsWith("%PDF"));
}

void TestReportFrame::closingThePreviewDuringGenerationEndsTheExport()
{
    km::ScriptedUi ui;
    // Six hundred lines keep generation running long enough for the poll to catch a title ending
    // in BUSY.
    QByteArray many;
    for (int i = 1; i <= 600; ++i)
        many += "line " + QByteArray::number(i) + "\r\n";
    WriteBytes(path("lines.txt"), many);
    auto form = std::make_unique<LinesForm>(path("lines.txt"));
    std::vector<bool> generations;
    connect(&form->QuickRep1, &rk::Report::generationFinished, this,
        [&](bool completed) { generations.push_back(completed); });
    QString captionAtClose;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QWidget* w = VisiblePreview(); w && w->windowTitle().endsWith("BUSY")) {
            captionAtClose = w->windowTitle();
            w->close();
        }
    });
    // A zero interval runs the check on every pass of the event loop, so the close lands while
    // generation is still in progress.
    poll.start(0);
    RunReportForm(std::move(form));
    QVERIFY(captionAtClose.endsWith("pages BUSY") || captionAtClose.endsWith("1 page BUSY"));
    // A single false result means the closed preview stopped generation instead of letting it
    // complete. The empty message list shows that stopping is not reported as an error.
    QCOMPARE(generations, std::vector<bool> { false });
    QVERIFY(!VisiblePreview());
    QVERIFY(ui.messages().empty());
}

void TestReportFrame::libraryExportsOnlyTheSixProcedures()
{
    // No suffix is given; QLibrary tries the platform's library suffixes next to the test
    // executable.
    QLibrary lib(QCoreApplication::applicationDirPath() + "/libkorvirps");
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    // Names are looked up in their mangled C++ form, so any change to a procedure's signature also
    // makes its lookup fail.
    for (const char* exported : { "_Z12PmtBalReportb", "_Z13SummaryReportv", "_Z18DebtAnalysisReportv",
             "_Z17CalcManagerReporti", "_Z17PrintMvnWorkSheetv", "_Z17PrintScreenReportRK7QStringRK6QImage" })
        QVERIFY2(lib.resolve(exported), exported);
    // The frame, the kit and the helpers linked in stay inside.
    for (const char* internal : { "_ZN2km7reports19ApplyReportSettingsERN2rk6ReportE",
             "_ZN2km7reports21LoadReportPreferencesEv", "_ZN2km13ProgramFolderB5cxx11Ev", "_ZN2km2UiEv" })
        QVERIFY2(!lib.resolve(internal), internal);
}

KM_GUI_TEST_MAIN(TestReportFrame)
#include "tst_reportframe.moc"
