// The report kit: need-data sequences, page-level controls, page breaks,
// the printer object, cancelling a generation, and texts fitted to their box.
#include "GuiTestMain.h"
#include "TextInk.h"
#include "platform/reportkit/PageRenderer.h"
#include "platform/reportkit/Report.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace rk;

namespace {

// A report of a sub-detail fed by a list of lines, with header and footer.
struct ListReport {
    // The report under test; the bands below are added to it and kept by pointer.
    Report r;
    Band* header;
    Band* line;
    Band* footer;
    std::vector<bool> seenBefore; // the flag each need-data call saw
    // How many lines the need-data handler feeds before it reports no more data.
    int lines = 0;
    // Counts need-data calls since the last before-print; while below lines it is also the index
    // of the line whose caption is set.
    int next = 0;

    // lineHeight defaults to 17 px; the overflow test passes 20 so that whole lines divide the
    // page.
    explicit ListReport(int n, double lineHeight = 17)
        : lines(n)
    {
        r.margins = { 48, 48, 48, 48 };
        header = &r.addBand("Hdr", BandType::GroupHeader, 20);
        header->addLabel("lblHdr", 0, 0, "Header");
        footer = &r.addBand("Ftr", BandType::GroupFooter, 20);
        footer->addLabel("lblFtr", 0, 0, "Footer");
        // The sub-detail takes its group header and footer from the two bands above, so both print
        // around its lines.
        line = &r.addBand("Line", BandType::SubDetail, lineHeight);
        line->headerBand = header;
        line->footerBand = footer;
        // The caption starts empty and is rewritten by each need-data call that still has a line.
        Label& l = line->addLabel("lblLine", 0, 0, "");
        line->onNeedData = [this, &l](Band&, bool& more) {
            seenBefore.push_back(more);
            if (next < lines)
                l.caption = QString("line %1").arg(next + 1);
            ++next;
            more = lines >= next;
        };
        r.onBeforePrint = [this](Report&, bool&) {
            next = 0;
            seenBefore.clear();
        };
    }
};

// Collects, in page order, the texts of the items with that name, skipping rules and other
// non-text items that share the name.
QStringList TextsNamed(const Page& page, const QString& name)
{
    QStringList out;
    for (const PageItem* i : page.itemsNamed(name))
        if (i->kind == PageItem::Text)
            out << i->text;
    return out;
}

} // namespace

class TestReportKit : public QObject {
    Q_OBJECT
private slots:
    void needDataSequences_data();
    void needDataSequences();
    void reportMasterRecordsRepeatTheSubDetail();
    void pageControlsPrintOnEveryPage();
    void forcedNewPageRepeatsThePageHeader();
    void overflowBreaksThePage();
    void beforePrintCanSuppressEveryPage();
    void printerCountsPagesAndTellsItsStatus();
    void endingThePreviewStopsGenerationBetweenPages();
    void previewWaitsUntilThePreviewEnds();
    void pdfHasOneSheetPerPage();
    void fittedTextsPrintWholeAndApart_data();
    void fittedTextsPrintWholeAndApart();
};

// Zero lines prints nothing, not even the group header and footer; otherwise the header and footer
// surround the lines.
void TestReportKit::needDataSequences_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("none") << 0 << QStringList {};
    QTest::newRow("one") << 1 << QStringList { "Header", "line 1", "Footer" };
    QTest::newRow("three") << 3 << QStringList { "Header", "line 1", "line 2", "line 3", "Footer" };
}

void TestReportKit::needDataSequences()
{
    QFETCH(int, lines);
    QFETCH(QStringList, printed);
    ListReport lr(lines);
    Printer p;
    // generate returns true once the report has run to its end without being cancelled.
    QVERIFY(lr.r.generate(p));
    QCOMPARE(p.pageCount(), 1);
    QStringList got;
    // texts() yields every text item on the page in print order, so the list also checks the order
    // of header, lines and footer.
    for (const PageItem* t : p.page(1)->texts())
        got << t->text;
    QCOMPARE(got, printed);
    // First call sees true, every later one false; one call more than lines.
    QCOMPARE(int(lr.seenBefore.size()), lines + 1);
    QVERIFY(lr.seenBefore.front());
    for (size_t i = 1; i < lr.seenBefore.size(); ++i)
        QVERIFY(!lr.seenBefore[i]);
}

// A master Detail band fed by the report's own need-data around the sub-detail: each master record
// prints its year, then the whole group.
void TestReportKit::reportMasterRecordsRepeatTheSubDetail()
{
    ListReport lr(2);
    Band& master = lr.r.addBand("Master", BandType::Detail, 20);
    Label& year = master.addLabel("lblYear", 0, 0, "");
    int masters = 0;
    // masters becomes 1, 2, 3 over the calls, so more is true twice and false on the third: two
    // master records.
    lr.r.onNeedData = [&](Report&, bool& more) {
        ++masters;
        year.caption = QString("year %1").arg(masters);
        // Rewinding the sub-detail's counter lets it feed its two lines again under each master.
        lr.next = 0;
        more = masters <= 2;
    };
    // This replaces ListReport's own before-print, so next is rewound only by the master's
    // need-data above.
    lr.r.onBeforePrint = [&](Report&, bool&) { masters = 0; };
    Printer p;
    QVERIFY(lr.r.generate(p));
    QStringList got;
    for (const PageItem* t : p.page(1)->texts())
        got << t->text;
    QCOMPARE(got,
        (QStringList { "year 1", "Header", "line 1", "line 2", "Footer", "year 2", "Header", "line 1",
            "line 2", "Footer" }));
}

void TestReportKit::pageControlsPrintOnEveryPage()
{
    // 200 lines of 17 px need 3,400 px against 960 px of page, so the loop covers at least three
    // pages.
    ListReport lr(200); // 200 x 17 px: several pages
    // A page-level label, not a band's, so it should print at the same place on every page
    // whatever bands are there.
    Label& foot = lr.r.addPageLabel("LBottom1", 72, 980, "footer text");
    foot.frame.bottom = true;
    // A system-data control whose text on page n reads "Page n", as the loop checks.
    lr.r.addPageControl<SysData>("pageNo").top = 1000;
    Printer p;
    QVERIFY(lr.r.generate(p));
    QVERIFY(p.pageCount() >= 3);
    for (int n = 1; n <= p.pageCount(); ++n) {
        const Page& page = *p.page(n);
        QCOMPARE(TextsNamed(page, "LBottom1"), QStringList { "footer text" });
        QCOMPARE(TextsNamed(page, "pageNo"), QStringList { QString("Page %1").arg(n) });
        // The bottom frame adds a line item under the same name as the text.
        QCOMPARE(page.itemsNamed("LBottom1").size(), size_t(2)); // text and its rule
        const PageItem* rule = page.itemsNamed("LBottom1").front();
        QCOMPARE(rule->kind, PageItem::Line);
        // The rule runs along the label's bottom edge: its top at 980 plus 17.
        QCOMPARE(rule->rect.top(), 980.0 + 17);
    }
}

void TestReportKit::forcedNewPageRepeatsThePageHeader()
{
    ListReport lr(4);
    Band& ph = lr.r.addBand("PageHeader", BandType::PageHeader, 30);
    ph.addLabel("lblTitle", 0, 0, "Title");
    int afterHeader = 0;
    // Counts page-header prints: one per page, two in all.
    ph.onAfterPrint = [&](Band&, bool) { ++afterHeader; };
    lr.line->onBeforePrint = [&](Band&, bool&) {
        if (lr.next == 3) // before line 3
            lr.r.newPage();
    };
    Printer p;
    QVERIFY(lr.r.generate(p));
    QCOMPARE(p.pageCount(), 2);
    QCOMPARE(afterHeader, 2);
    QCOMPARE(TextsNamed(*p.page(1), "lblLine"), (QStringList { "line 1", "line 2" }));
    QCOMPARE(TextsNamed(*p.page(2), "lblTitle"), QStringList { "Title" });
    QCOMPARE(TextsNamed(*p.page(2), "lblLine"), (QStringList { "line 3", "line 4" }));
    // Line 3 opens page 2 right below the page header.
    QCOMPARE(p.page(2)->itemsNamed("lblLine").front()->rect.top(), 48.0 + 30);
}

void TestReportKit::overflowBreaksThePage()
{
    // Letter: 1056 px high; 48 px margins leave 960 px: 48 lines of 20 px.
    ListReport lr(50, 20);
    // With header and footer off, only lines take room, so exactly 48 fit on page 1.
    lr.header->enabled = false;
    lr.footer->enabled = false;
    Printer p;
    QVERIFY(lr.r.generate(p));
    QCOMPARE(p.pageCount(), 2);
    QCOMPARE(TextsNamed(*p.page(1), "lblLine").size(), 48);
    QCOMPARE(TextsNamed(*p.page(2), "lblLine"), (QStringList { "line 49", "line 50" }));
}

// Clearing printReport in before-print yields no page and no pageAvailable signal, yet generate
// still reports success.
void TestReportKit::beforePrintCanSuppressEveryPage()
{
    ListReport lr(3);
    lr.r.onBeforePrint = [](Report&, bool& printReport) { printReport = false; };
    Printer p;
    int available = 0;
    connect(&p, &Printer::pageAvailable, this, [&](int) { ++available; });
    QVERIFY(lr.r.generate(p));
    QCOMPARE(p.pageCount(), 0);
    QCOMPARE(available, 0);
}

void TestReportKit::printerCountsPagesAndTellsItsStatus()
{
    ListReport lr(200);
    Printer p;
    p.setTitle("Listing");
    // A new printer is Ready before any generation.
    QCOMPARE(p.status(), PrinterStatus::Ready);
    std::vector<std::pair<int, PrinterStatus>> events;
    // Records, for each page as it arrives, its number and the printer's status at that moment.
    connect(&p, &Printer::pageAvailable, this, [&](int n) { events.emplace_back(n, p.status()); });
    QVERIFY(lr.r.generate(p));
    QVERIFY(events.size() >= 3);
    for (size_t i = 0; i < events.size(); ++i) {
        QCOMPARE(events[i].first, int(i + 1));
        // Pages arrive numbered from 1 in order; the status is Busy for every page but the last,
        // which arrives Finished.
        QCOMPARE(events[i].second, i + 1 < events.size() ? PrinterStatus::Busy : PrinterStatus::Finished);
    }
    QCOMPARE(p.pageCount(), int(events.size()));
    QCOMPARE(int(p.status()), 2);
    QCOMPARE(p.title(), QString("Listing"));
}

void TestReportKit::endingThePreviewStopsGenerationBetweenPages()
{
    // 500 lines are far more than two pages, so generation is still going when the cancel comes.
    ListReport lr(500);
    Printer p;
    // Ending the preview when page 2 arrives must stop generation before page 3 is laid out.
    connect(&p, &Printer::pageAvailable, this, [&](int n) {
        if (n == 2)
            p.endPreview(); // as the preview window does when closed
    });
    int callsAfterEnd = 0;
    lr.line->onAfterPrint = [&](Band&, bool) {
        if (p.isCancelled())
            ++callsAfterEnd;
    };
    // generate returns false when cancelled, and isGenerating is cleared again afterwards.
    QVERIFY(!lr.r.generate(p));
    QCOMPARE(callsAfterEnd, 0); // no band printed after the cancel
    QCOMPARE(p.pageCount(), 2);
    QVERIFY(!lr.r.isGenerating());
    // The report generates again afterwards.
    Printer again;
    // A fresh printer after a cancel generates to the end, so the cancel leaves no state behind in
    // the report.
    QVERIFY(lr.r.generate(again));
}

void TestReportKit::previewWaitsUntilThePreviewEnds()
{
    ListReport lr(3);
    lr.r.reportTitle = "Listing";
    // The QPointer goes null once the printer object handed to onPreview is deleted.
    QPointer<Printer> seen;
    lr.r.onPreview = [&](Printer* p) {
        seen = p;
        // Marking the printer as showing makes preview() wait; the zero-delay timer can only end
        // that wait if preview() keeps the event loop running.
        p->setShowingPreview(true);
        QTimer::singleShot(0, p, [p] { p->endPreview(); });
    };
    lr.r.preview();
    QVERIFY(!seen); // preview() returned and freed its printer object
    // Without anyone showing it, preview() does not wait.
    lr.r.onPreview = [&](Printer* p) { seen = p; };
    lr.r.preview();
    QVERIFY(!seen);
}

void TestReportKit::pdfHasOneSheetPerPage()
{
    ListReport lr(120);
    Printer p;
    QVERIFY(lr.r.generate(p));
    QTemporaryDir dir;
    const QString file = dir.filePath("list.pdf");
    // The count below matches "/Type /Page" followed by a newline, CR or space, which leaves out
    // the "/Type /Pages" page-tree entry.
    QVERIFY(PageRenderer::writePdf(file, p));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "),
        qsizetype(p.pageCount()));
}

void TestReportKit::fittedTextsPrintWholeAndApart_data()
{
    QTest::addColumn<bool>("figureRight"); // a figure right of its caption, else a name left of its figure
    QTest::addColumn<QString>("neighbour"); // the text beside; empty: no label beside
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keepsSize");
    QTest::addColumn<double>("dpi");
    // Each case runs at 96 and at 144 dpi, and the row name carries the dpi.
    for (double dpi : { 96.0, 144.0 }) {
        const QByteArray at = QByteArray(" at ") + QByteArray::number(dpi) + " dpi";
        QTest::addRow("fits its box%s", at.constData()) << true << "Interest Paid"
                                                        << "$1,234.56" << true << dpi;
        QTest::addRow("just wider than its box%s", at.constData()) << true << "Interest Paid"
                                                                   << "$12,555,804.61" << true << dpi;
        QTest::addRow("wider than the room beside%s", at.constData())
            << true << "Number of Compound Periods per Year"
            << "$9,999,999,999,999.99" << false << dpi;
        QTest::addRow("wider, nothing beside%s", at.constData()) << true << ""
                                                                 << "$12,555,804.61" << false << dpi;
        QTest::addRow("wider, a blank beside%s", at.constData()) << true << " "
                                                                 << "$12,555,804.61" << false << dpi;
        // keepsSize true means the text prints at its designed pixel size; false means it had to
        // be reduced to stay whole and apart.
        QTest::addRow("name beside a short figure%s", at.constData()) << false << "***"
                                                                      << "WWWWWWWWWWWW" << true << dpi;
        // Room up to the figure's ink but not a blank short of it.
        QTest::addRow("name all but touching the figure beside%s", at.constData())
            << false << "***"
            << "WWWWWWWWWWWWWW" << false << dpi;
        QTest::addRow("name beside a wide figure%s", at.constData()) << false << "21,474,836"
                                                                     << "@@@@@@@@@@@@" << false << dpi;
        QTest::addRow("name that only just fits its box%s", at.constData()) << false << "21,474,836"
                                                                            << "MMMMMMMMMM" << true << dpi;
    }
}

// A label that fits its text keeps its type and stays whole inside its box,
// clear of the text beside it, wherever the room comes from.
void TestReportKit::fittedTextsPrintWholeAndApart()
{
    QFETCH(bool, figureRight);
    QFETCH(QString, neighbour);
    QFETCH(QString, text);
    QFETCH(bool, keepsSize);
    QFETCH(double, dpi);
    ListReport lr(1);
    Label* beside = nullptr;
    Label* fitted = nullptr;
    // Figures are set in 15 px type, names in 12 px.
    const int px = figureRight ? 15 : 12;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(px);
    if (figureRight) { // a caption at 80, its figure right-aligned in 365..465
        if (!neighbour.isEmpty())
            beside = &lr.r.addPageLabel("caption", 80, 200, neighbour);
        fitted = &lr.r.addPageLabel("figure", 365, 200, text);
        fitted->alignment = Qt::AlignRight;
    } else { // a name in 100..213, its figure right-aligned in 213..279
        fitted = &lr.r.addPageLabel("name", 100, 200, text);
        if (!neighbour.isEmpty()) {
            beside = &lr.r.addPageLabel("figure", 213, 200, neighbour);
            beside->alignment = Qt::AlignRight;
            beside->autoSize = false;
            beside->width = 66;
            beside->font = font;
        }
    }
    // A fixed 100 or 113 px box, 18 px high; fitText lets the kit change the type so the text
    // fits, taking account of the label named by beside.
    fitted->autoSize = false;
    fitted->width = figureRight ? 100 : 113;
    fitted->height = 18;
    fitted->font = font;
    fitted->fitText = true;
    fitted->beside = beside;
    // The neighbour gets the same type and height, so both inks are measured at the same size.
    if (beside) {
        beside->font = font;
        beside->height = 18;
    }
    Printer p;
    QVERIFY(lr.r.generate(p));
    const Page& page = *p.page(1);
    // The last text item under the fitted label's name is the one checked.
    const PageItem* f = nullptr;
    for (const PageItem* i : page.itemsNamed(fitted->name))
        if (i->kind == PageItem::Text)
            f = i;
    QVERIFY(f);
    QCOMPARE(f->text, text);
    // The pixel size stays as designed exactly when the row expects the text to keep its size.
    QCOMPARE(f->font.pixelSize() == px, keepsSize);
    // The aligned edge stays where it was designed.
    if (figureRight)
        QCOMPARE(f->rect.right(), 465.0);
    else
        QCOMPARE(f->rect.left(), 100.0);
    // The text's ink is measured at the row's dpi; NotWholeInBox returns an empty string when the
    // ink lies whole inside the item's box on the page, else the fault.
    const km::test::TextInk ink = km::test::InkOfText(*f, dpi);
    QString fault = km::test::NotWholeInBox(*f, ink, page.size, dpi);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    if (beside) {
        const PageItem* b = nullptr;
        for (const PageItem* i : page.itemsNamed(beside->name))
            if (i->kind == PageItem::Text)
                b = i;
        QVERIFY(b);
        // NotApart checks the neighbour's ink against the fitted text's ink; an empty string means
        // they are apart.
        fault = km::test::NotApart(*b, km::test::InkOfText(*b, dpi), *f, ink, dpi, 3);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// Expands to the program's main, running this test class in a GUI application.
KM_GUI_TEST_MAIN(TestReportKit)
#include "tst_reportkit.moc"
