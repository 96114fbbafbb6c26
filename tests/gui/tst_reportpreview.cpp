// The preview window: page moves, zoom rules, captions, resizing, hover,
// closing (also during generation) and printing into PDF.
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "platform/PaintPacer.h"
#include "reports/ReportForm.h"
#include "reports/TfrmPreview.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPrinter>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <map>
#include <memory>

using namespace km::reports;

namespace {

// A report of n lines of 20 pixels: 48 lines to a Letter page.
struct Listing {
    // The report a preview window shows in these tests.
    rk::Report report;
    int lines;
    // Number of need-data calls since the last before-print; it is also the number in the current
    // line's caption.
    int next = 0;
    explicit Listing(int n, const QString& title = "Listing")
        : lines(n)
    {
        report.reportTitle = title;
        report.margins = { 48, 48, 48, 48 };
        rk::Band& line = report.addBand("Line", rk::BandType::SubDetail, 20);
        rk::Label& l = line.addLabel("lblLine", 0, 0, "");
        line.onNeedData = [this, &l](rk::Band&, bool& more) {
            l.caption = QString("line %1").arg(++next);
            more = next <= lines;
        };
        report.onBeforePrint = [this](rk::Report&, bool&) { next = 0; };
    }
};

// The opener's part: a preview window showing a fresh printer object, which
// the opener owns (the window only shows it).
struct Previewed {
    Listing listing;
    TfrmPreview window;
    // The printer is created before its raw pointer is taken, as the member order ensures, and the
    // test, not the window, owns it.
    std::unique_ptr<rk::Printer> owned = std::make_unique<rk::Printer>();
    rk::Printer* printer = owned.get();
    explicit Previewed(int lines, const QString& title = "Listing")
        : listing(lines, title)
    {
        printer->setTitle(title);
        // The opener's caption, which stays if the report yields no page.
        window.setWindowTitle("Generating report, please wait...");
        window.Report = &listing.report;
        window.attachPrinter(printer);
        window.show();
        // Without an exposed window the size and layout checks would be meaningless, so the test
        // stops here.
        if (!QTest::qWaitForWindowExposed(&window))
            QTest::qFail("the preview window is not shown", __FILE__, __LINE__);
        // Lets queued layout and paint events run before the test acts.
        QCoreApplication::processEvents();
    }
    bool generate() { return listing.report.generate(*printer); }
    // The page number as shown in the panel; an empty panel reads as 0.
    int shownPage() const { return window.PanelCurrentPg->text().toInt(); }
};

// Counts "/Type /Page" entries followed by newline, CR or space, excluding "/Type /Pages"; -1 when
// the file cannot be opened.
int PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "));
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    void opensWithinTheScreensAvailableArea();
    void toolBarGlyphsAreDrawnAtTheRatioAsked_data();
    void toolBarGlyphsAreDrawnAtTheRatioAsked();
    void captionsTellPagesAndStatus_data();
    void captionsTellPagesAndStatus();
    void captionWhileGeneratingSaysBusy();
    void longReportPaintsAtTheDisplaysPace();
    void noPageKeepsTheOpenersCaption();
    void pageMovesStopAtTheEnds();
    void zoomIn_data();
    void zoomIn();
    void zoomOut_data();
    void zoomOut();
    void zoomLimitsOfTheControl();
    void pageWidthAndFit();
    void resizeKeepsAChosenPercentage();
    void idlePreviewStaysStill_data();
    void idlePreviewStaysStill();
    void hoverRaisesOneFlatButton();
    void wheelScrollsByItsDelta_data();
    void wheelScrollsByItsDelta();
    void closeBoxHidesAndReleasesThePrinterObject();
    void closingDuringGenerationCancelsIt();
    void printWritesEveryPageIntoPdf();
    void cancelledPrintSetupPrintsNothing();
    void printDialogConfirmedPrintsIntoPdf();
    void printFollowsTheOrientationChosen_data();
    void printFollowsTheOrientationChosen();
};

void TestReportPreview::opensWithinTheScreensAvailableArea()
{
    // Run on screens of several sizes (tests/CMakeLists.txt): where the window
    // fits it opens at its size, centred; elsewhere it is made to fit.
    Previewed p(100);
    TfrmPreview& w = p.window;
    const QRect area = w.screen()->availableGeometry();
    const QRect frame = w.frameGeometry();
    // The frame's extra size over the client area, subtracted so the client size is compared with
    // what the screen leaves.
    const QSize border = frame.size() - w.size();
    QVERIFY2(area.contains(frame),
        qPrintable(QStringLiteral("frame %1,%2 %3x%4 beyond the available area %5,%6 %7x%8")
                       .arg(frame.x())
                       .arg(frame.y())
                       .arg(frame.width())
                       .arg(frame.height())
                       .arg(area.x())
                       .arg(area.y())
                       .arg(area.width())
                       .arg(area.height())));
    const QSize designed(924, 688);
    // Each side is capped on its own: on an 800 by 600 area with a 16 by 40 border the window
    // becomes 784 by 560 rather than 924 by 688.
    QCOMPARE(w.size(), designed.boundedTo(area.size() - border));
    // Only a window at its full designed size is required to be centred.
    if (w.size() == designed)
        QCOMPARE(w.pos(), area.center() - w.rect().center());
    // What is left below the tool bar shows the page, which scrolls to its foot.
    QVERIFY(p.generate());
    QVERIFY(w.QRPreview->viewport()->height() > 0);
    QVERIFY(w.QRPreview->verticalScrollBar()->maximum() > 0);
}

void TestReportPreview::toolBarGlyphsAreDrawnAtTheRatioAsked_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
    QTest::newRow("300 %") << 3.0;
}

void TestReportPreview::toolBarGlyphsAreDrawnAtTheRatioAsked()
{
    QFETCH(qreal, ratio);
    TfrmPreview w;
    // The ink's bounds, in the pixmap's own pixels.
    const auto inked = [](const QImage& image) {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    bounds |= QRect(x, y, 1, 1);
        return bounds;
    };
    for (QToolButton* b : { w.sbFirstPage, w.sbPreviousPage, w.sbNextPage, w.sbLastPage, w.Print,
             w.SpeedButton2, w.SpeedButton1, w.ZoomToFit, w.ZoomToWidth }) {
        const QSize size = b->iconSize();
        const QPixmap sharp = b->icon().pixmap(size, ratio);
        // At ratio 1.5 a 24 by 24 icon must give a 36 by 36 pixmap carrying ratio 1.5.
        QCOMPARE(sharp.size(), size * ratio);
        QCOMPARE(sharp.devicePixelRatio(), ratio);
        // The whole picture, at that ratio, not the 1:1 picture on a larger sheet ...
        const QImage one = b->icon().pixmap(size, 1.0).toImage();
        const QRect at1 = inked(one);
        const QRect atRatio = inked(sharp.toImage());
        // Each edge may differ by up to ratio pixels; right()+1 and bottom()+1 because QRect's
        // right and bottom are inclusive. Ink from x 2, 12 wide at 1:1 is expected at 3 to 21 at
        // 1.5.
        const QRectF expected(at1.x() * ratio, at1.y() * ratio, at1.width() * ratio, at1.height() * ratio);
        QVERIFY2(std::abs(atRatio.x() - expected.x()) <= ratio
                && std::abs(atRatio.y() - expected.y()) <= ratio
                && std::abs(atRatio.right() + 1 - expected.right()) <= ratio
                && std::abs(atRatio.bottom() + 1 - expected.bottom()) <= ratio,
            qPrintable(b->objectName()));
        // ... nor that picture blown up.
        if (ratio > 1.0) {
            // The 1:1 picture smoothly scaled to the same size and format; a pixmap equal to it
            // would mean the glyph was only enlarged, not drawn at the ratio.
            const QImage blownUp = one.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       .convertToFormat(sharp.toImage().format());
            QVERIFY2(sharp.toImage() != blownUp, qPrintable(b->objectName()));
        }
    }
}

void TestReportPreview::captionsTellPagesAndStatus_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("caption");
    QTest::newRow("one page") << "Listing" << 10 << "Listing - 1 page FINISHED";
    QTest::newRow("three pages") << "Listing" << 100 << "Listing - 3 pages FINISHED";
    // With an empty title the caption still keeps its " - " separator before the count.
    QTest::newRow("no title") << "" << 10 << " - 1 page FINISHED";
}

void TestReportPreview::captionsTellPagesAndStatus()
{
    QFETCH(QString, title);
    QFETCH(int, lines);
    QFETCH(QString, caption);
    Previewed p(lines, title);
    QVERIFY(p.generate());
    QCOMPARE(p.window.windowTitle(), caption);
    QCOMPARE(p.window.PanelCurrentPg->text(), QString("1"));
    QCOMPARE(p.window.PanelMaxPg->text(), QString::number(p.printer->pageCount()));
}

void TestReportPreview::captionWhileGeneratingSaysBusy()
{
    // 100 lines make three pages: 48, 48 and 4.
    Previewed p(100);
    QStringList captions;
    // Records the caption each time a page arrives: BUSY while pages are still coming, FINISHED on
    // the last.
    connect(p.printer, &rk::Printer::pageAvailable, this, [&] { captions << p.window.windowTitle(); });
    QVERIFY(p.generate());
    QCOMPARE(captions,
        (QStringList { "Listing - 1 page BUSY", "Listing - 2 pages BUSY", "Listing - 3 pages FINISHED" }));
}

void TestReportPreview::longReportPaintsAtTheDisplaysPace()
{
    // 400 pages: the page shown and the page count are painted at the
    // display's pace, not once for every page that comes.
    Previewed p(400 * 48);
    QWidget* page = p.window.QRPreview->viewport();
    QLabel* count = p.window.PanelMaxPg;
    // Counts paint events on the watched widgets and notes the printer's page count at each paint.
    struct PaintWatch : QObject {
        std::map<QObject*, int> paints;
        std::map<QObject*, int> pagesAtPaint; // the printer's pages when last painted
        QString countShown;
        rk::Printer* printer = nullptr;
        QLabel* count = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                ++paints[o];
                pagesAtPaint[o] = printer->pageCount();
                if (o == count)
                    countShown = count->text();
            }
            // Returning false lets every paint event reach its widget.
            return false;
        }
    } watch;
    watch.printer = p.printer;
    watch.count = count;
    page->installEventFilter(&watch);
    count->installEventFilter(&watch);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(p.generate());
    // Allows six paints plus one per pacing interval elapsed; with a 20 ms interval, a 1,000 ms
    // run would allow 56 paints per widget.
    const qint64 bound = 6 + clock.elapsed() / km::PaintPacer::kIntervalMs;
    QCOMPARE(p.printer->pageCount(), 400);
    for (QObject* o : { static_cast<QObject*>(page), static_cast<QObject*>(count) })
        QVERIFY2(watch.paints[o] <= bound,
            qPrintable(QString("%1 painted %2 times in %3 ms")
                           .arg(o->objectName())
                           .arg(watch.paints[o])
                           .arg(clock.elapsed())));

    // The end is shown: every page counted, page 1 on the screen.
    QCOMPARE(p.window.windowTitle(), QString("Listing - 400 pages FINISHED"));
    QCOMPARE(count->text(), QString("400"));
    // The label text is already 400, but only a later paint shows it; QTRY waits for that paint.
    QTRY_COMPARE(watch.countShown, QString("400"));
    QCOMPARE(p.shownPage(), 1);
    QCOMPARE(p.window.QRPreview->pageNumber(), 1);
    // The page area must have painted at least once after the first page existed.
    QTRY_VERIFY(watch.pagesAtPaint[page] >= 1);
}

void TestReportPreview::noPageKeepsTheOpenersCaption()
{
    Previewed p(10);
    // No page is ever made, so the window keeps the opener's caption and shows no page number.
    p.listing.report.onBeforePrint = [](rk::Report&, bool& printReport) { printReport = false; };
    QVERIFY(p.generate());
    QCOMPARE(p.window.windowTitle(), QString("Generating report, please wait..."));
    QCOMPARE(p.window.PanelCurrentPg->text().trimmed(), QString());
    // Page moves with no page must leave the page panel empty.
    p.window.sbNextPageClick(); // ignored before the first page
    p.window.sbLastPageClick();
    QCOMPARE(p.window.PanelCurrentPg->text().trimmed(), QString());
}

void TestReportPreview::pageMovesStopAtTheEnds()
{
    // 100 lines give three pages; each move is checked in the panel and in the preview control.
    Previewed p(100);
    QVERIFY(p.generate());
    p.window.sbPreviousPageClick(); // on page 1: nothing
    QCOMPARE(p.shownPage(), 1);
    QCOMPARE(p.window.QRPreview->pageNumber(), 1);
    p.window.sbNextPageClick();
    QCOMPARE(p.shownPage(), 2);
    p.window.sbLastPageClick();
    QCOMPARE(p.shownPage(), 3);
    p.window.sbNextPageClick(); // on the last page: nothing
    QCOMPARE(p.shownPage(), 3);
    QCOMPARE(p.window.QRPreview->pageNumber(), 3);
    p.window.sbPreviousPageClick();
    QCOMPARE(p.window.QRPreview->pageNumber(), 2);
    p.window.sbFirstPageClick();
    QCOMPARE(p.shownPage(), 1);
    QCOMPARE(p.window.QRPreview->pageNumber(), 1);
}

void TestReportPreview::zoomIn_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Zoom in goes to the next multiple of ten above (95 to 100, 100 to 110) and stops at 300;
    // from 305 it still reaches 310, but from 310 it stays.
    QTest::newRow("95") << 95 << 100;
    QTest::newRow("100") << 100 << 110;
    QTest::newRow("290") << 290 << 300;
    QTest::newRow("300") << 300 << 300;
    QTest::newRow("305 stays") << 305 << 310;
    QTest::newRow("310 stays") << 310 << 310;
    QTest::newRow("5") << 5 << 10;
}

void TestReportPreview::zoomIn()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Previewed p(10);
    QVERIFY(p.generate());
    // Zooming to 100 first puts the window into a known mode before the percentage is forced.
    p.window.ZoomTo100Click();
    p.window.QRPreview->setZoom(from);
    p.window.SpeedButton2Click();
    QCOMPARE(p.window.QRPreview->zoom(), to);
    // ZoomMode is static, shared by all windows, and reads 3 after a zoom in.
    QCOMPARE(TfrmPreview::ZoomMode, 3);
    // At 300 the zoom does not move, so the panel text is left unchecked.
    if (from != 300)
        QCOMPARE(p.window.PanelZoomRate->text(), QString::number(to));
}

void TestReportPreview::zoomOut_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Zoom out goes to the next multiple of ten below, never under 10 (15 to 10, 10 stays); 310
    // stays and 300 goes to 290.
    QTest::newRow("95") << 95 << 90;
    QTest::newRow("20") << 20 << 10;
    QTest::newRow("15") << 15 << 10;
    QTest::newRow("10") << 10 << 10;
    QTest::newRow("310 stays") << 310 << 310;
    QTest::newRow("300") << 300 << 290;
}

void TestReportPreview::zoomOut()
{
    QFETCH(int, from);
    QFETCH(int, to);
    Previewed p(10);
    QVERIFY(p.generate());
    p.window.ZoomTo100Click();
    p.window.QRPreview->setZoom(from);
    p.window.SpeedButton1Click();
    QCOMPARE(p.window.QRPreview->zoom(), to);
    // ZoomMode reads 4 after a zoom out.
    QCOMPARE(TfrmPreview::ZoomMode, 4);
}

void TestReportPreview::zoomLimitsOfTheControl()
{
    rk::QRPreview preview;
    preview.setZoom(150);
    // Each value outside 2 to 2000 is ignored, so the earlier 150 remains; both ends of that range
    // are accepted.
    for (int bad : { 1, 0, -5, 2001 })
        preview.setZoom(bad);
    QCOMPARE(preview.zoom(), 150);
    preview.setZoom(2);
    QCOMPARE(preview.zoom(), 2);
    preview.setZoom(2000);
    QCOMPARE(preview.zoom(), 2000);
}

void TestReportPreview::pageWidthAndFit()
{
    Previewed p(10);
    QVERIFY(p.generate());
    rk::QRPreview* q = p.window.QRPreview;
    const QSize control = q->size(); // scroll bars included
    p.window.ZoomToWidthClick();
    // Page width is 90 % of the control's width over the 816 px paper width, truncated: a 900 px
    // control gives int(99.26) = 99.
    QCOMPARE(q->zoom(), int(control.width() * 0.9 / 816 * 100));
    QCOMPARE(p.window.PanelZoomRate->text(), QString::number(q->zoom()));
    p.window.ZoomToFitClick();
    // Fit takes 95 % of the smaller of width over 816 and height over 1056, so the whole page
    // shows; ZoomMode reads 1 afterwards.
    QCOMPARE(q->zoom(), int(std::min(control.width() * 0.95 / 816, control.height() * 0.95 / 1056) * 100));
    QCOMPARE(TfrmPreview::ZoomMode, 1);
    p.window.ZoomTo100Click();
    QCOMPARE(q->zoom(), 100);
    QCOMPARE(p.window.PanelZoomRate->text(), QString("100"));
}

void TestReportPreview::resizeKeepsAChosenPercentage()
{
    Previewed p(10);
    QVERIFY(p.generate());
    rk::QRPreview* q = p.window.QRPreview;
    p.window.ZoomTo100Click();
    // 110 % chosen by zooming in must survive a resize unchanged.
    p.window.SpeedButton2Click();
    p.window.resize(700, 600);
    QCoreApplication::processEvents();
    QCOMPARE(q->zoom(), 110);

    // Page width and fit instead recompute from the control's new size.
    p.window.ZoomToWidthClick();
    const int wide = q->zoom();
    p.window.resize(1100, 700);
    QCoreApplication::processEvents();
    QVERIFY(q->zoom() > wide);
    QCOMPARE(q->zoom(), int(q->width() * 0.9 / 816 * 100));
    QCOMPARE(p.window.PanelZoomRate->text(), QString::number(q->zoom()));

    p.window.ZoomToFitClick();
    p.window.resize(800, 500);
    QCoreApplication::processEvents();
    const QSize control = q->size();
    QCOMPARE(q->zoom(), int(std::min(control.width() * 0.95 / 816, control.height() * 0.95 / 1056) * 100));
}

void TestReportPreview::idlePreviewStaysStill_data()
{
    // Sizes where the page at page width is about as high as the page area,
    // so that a fit taken inside the scroll bar would move with that bar.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("landscape");
    // At these sizes the page at page width is about as tall as the page area, so a vertical
    // scroll bar may come and go.
    QTest::newRow("schedule, default size") << 924 << 688 << true;
    QTest::newRow("worksheet, 546 wide") << 546 << 688 << false;
    QTest::newRow("worksheet, 552 wide") << 552 << 688 << false;
    QTest::newRow("worksheet, 558 wide") << 558 << 688 << false;
}

void TestReportPreview::idlePreviewStaysStill()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, landscape);
    Previewed p(10);
    if (landscape)
        p.listing.report.orientation = QPageLayout::Landscape;
    p.window.resize(width, height);
    QVERIFY(p.generate());
    rk::QRPreview* q = p.window.QRPreview;
    int resizes = 0;
    QSet<int> zooms;
    connect(q, &rk::QRPreview::resized, this, [&] {
        ++resizes;
        zooms << q->zoom();
    });
    // The first rounds let the window's own layout settle; only changes after that count.
    for (int round = 0; round < 10; ++round) // the window's own layout settles
        QCoreApplication::processEvents();
    resizes = 0;
    zooms.clear();
    const int zoom = q->zoom();
    for (int round = 0; round < 50; ++round)
        QCoreApplication::processEvents();
    QCOMPARE(resizes, 0);
    QVERIFY2(zooms.isEmpty(), "the zoom kept changing");
    QCOMPARE(q->zoom(), zoom);
    const double paperWidth = landscape ? 1056 : 816;
    // The zoom is taken from the control's full width, scroll bar included, so a bar that appears
    // or disappears cannot change it and resize the page again.
    QCOMPARE(zoom, int(q->width() * 0.9 / paperWidth * 100));
    QCOMPARE(p.window.PanelZoomRate->text(), QString::number(zoom));
}

void TestReportPreview::hoverRaisesOneFlatButton()
{
    Previewed p(10);
    // Sends a mouse move at 5,5 straight to the widget, with no press.
    auto move = [](QWidget* w) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    move(p.window.Print);
    // The hovered button turns its flat look off, showing it raised.
    QVERIFY(!p.window.Print->autoRaise());
    move(p.window.sbExit);
    QVERIFY(!p.window.sbExit->autoRaise());
    // Moving to another button makes the first flat again, so at most one is raised.
    QVERIFY(p.window.Print->autoRaise());
    // Over a panel that is not a button, every button is flat again.
    move(p.window.PanelZoomRate);
    for (QToolButton* b : { p.window.sbFirstPage, p.window.sbPreviousPage, p.window.sbNextPage,
             p.window.sbLastPage, p.window.Print, p.window.sbExit })
        QVERIFY(b->autoRaise());
}

void TestReportPreview::wheelScrollsByItsDelta_data()
{
    // The wheel is the window's: over the tool bar, its boxes and buttons it
    // reaches the window (Qt passes it on to the parents) and scrolls the page.
    QTest::addColumn<QString>("target");
    QTest::newRow("page") << "viewport";
    QTest::newRow("window") << "window";
}

void TestReportPreview::wheelScrollsByItsDelta()
{
    QFETCH(QString, target);
    Previewed p(10);
    QVERIFY(p.generate());
    p.window.ZoomTo100Click();
    rk::QRPreview* q = p.window.QRPreview;
    QWidget* under = target == "viewport" ? q->viewport() : static_cast<QWidget*>(&p.window);
    // At 100 % the page scrolls from 300 px; the wheel moves it one pixel per unit of delta.
    q->setVerticalScrollPosition(300);
    auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(5, 5), under->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(under, &e);
    };
    // 300 - 120 = 180; the next call scrolls down 240 to 420.
    wheel(120); // one notch away from the user: 120 pixels up
    QCOMPARE(q->verticalScrollPosition(), 180);
    wheel(-240);
    QCOMPARE(q->verticalScrollPosition(), 420);
}

void TestReportPreview::closeBoxHidesAndReleasesThePrinterObject()
{
    Previewed p(10);
    QVERIFY(p.generate());
    QVERIFY(p.printer->isShowingPreview());
    QSignalSpy ended(p.printer, &rk::Printer::previewEnded);
    // close() returns false because the window only hides; previewEnded then fires once and the
    // printer is detached from the preview control.
    QVERIFY(!p.window.close()); // the close only hides
    QVERIFY(!p.window.isVisible());
    QCOMPARE(ended.count(), 1); // which ends the opener's wait
    QVERIFY(!p.printer->isShowingPreview());
    QVERIFY(!p.window.QRPreview->qrPrinter());
}

void TestReportPreview::closingDuringGenerationCancelsIt()
{
    Previewed p(1000);
    // Closing the window when page 2 arrives cancels the generation still under way.
    connect(p.printer, &rk::Printer::pageAvailable, this, [&](int n) {
        if (n == 2)
            p.window.close();
    });
    QVERIFY(!p.generate());
    QVERIFY(p.printer->isCancelled());
    QCOMPARE(p.printer->pageCount(), 2);
    QVERIFY(!p.window.QRPreview->qrPrinter());
    // The caption keeps the last BUSY state reached before the cancel.
    QCOMPARE(p.window.windowTitle(), QString("Listing - 2 pages BUSY"));
}

void TestReportPreview::printWritesEveryPageIntoPdf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("listing.pdf");
    Previewed p(100);
    QVERIFY(p.generate());
    // The hook stands in for the print dialog: it sends output to a PDF file and returns true to
    // go on printing.
    rk::Report::setPrintSetupHook([&](rk::Report&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    p.window.PrintClick();
    // Clears the hook so later prints show the dialog again.
    rk::Report::setPrintSetupHook({});
    // Print is enabled again after printing.
    QVERIFY(p.window.Print->isEnabled());
    QCOMPARE(PdfPages(file), 3);
    // The preview keeps its own pages.
    QCOMPARE(p.window.QRPreview->qrPrinter()->pageCount(), 3);
}

void TestReportPreview::cancelledPrintSetupPrintsNothing()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("none.pdf");
    Previewed p(10);
    QVERIFY(p.generate());
    // Returning false means the set-up was cancelled, so no file may appear.
    rk::Report::setPrintSetupHook([&](rk::Report&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return false;
    });
    p.window.PrintClick();
    rk::Report::setPrintSetupHook({});
    QVERIFY(!QFile::exists(file));
    QVERIFY(p.window.Print->isEnabled());
}

void TestReportPreview::printDialogConfirmedPrintsIntoPdf()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("dialog.pdf");
    Previewed p(60);
    QVERIFY(p.generate());
    // No hook here, so the print dialog opens; the report's printer settings already point it at a
    // PDF file.
    QPrinter& settings = p.listing.report.printerSettings();
    settings.setOutputFormat(QPrinter::PdfFormat);
    settings.setOutputFileName(file);
    QString dialogTitle;
    // Accepts the first modal window, the dialog, and records its title.
    kmtest::WhenModalOpens([&](QWidget* w) {
        dialogTitle = w->windowTitle();
        if (auto* dlg = qobject_cast<QDialog*>(w))
            dlg->accept();
    });
    p.window.PrintClick();
    QCOMPARE(dialogTitle, QString("Print"));
    // 60 lines give two pages: 48 and 12.
    QCOMPARE(PdfPages(file), 2);
}

void TestReportPreview::printFollowsTheOrientationChosen_data()
{
    // 80 lines of 20 pixels: 36 to a landscape page, 48 to a portrait one.
    QTest::addColumn<bool>("landscapeReport");
    QTest::addColumn<bool>("landscapeChosen");
    QTest::addColumn<int>("pages");
    QTest::newRow("landscape report printed portrait") << true << false << 2;
    QTest::newRow("portrait report printed landscape") << false << true << 3;
    QTest::newRow("landscape report kept") << true << true << 3;
}

void TestReportPreview::printFollowsTheOrientationChosen()
{
    QFETCH(bool, landscapeReport);
    QFETCH(bool, landscapeChosen);
    QFETCH(int, pages);
    const auto turned
        = [](bool landscape) { return landscape ? QPageLayout::Landscape : QPageLayout::Portrait; };
    QTemporaryDir dir;
    const QString file = dir.filePath("turned.pdf");
    Previewed p(80);
    p.listing.report.orientation = turned(landscapeReport);
    QVERIFY(p.generate());
    const int previewPages = p.printer->pageCount();
    QList<QPageLayout::Orientation> offered;
    // Records the orientation offered to each set-up, then prints in the chosen one.
    rk::Report::setPrintSetupHook([&](rk::Report&, QPrinter& printer) {
        offered << printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageOrientation(turned(landscapeChosen));
        return true;
    });
    p.window.PrintClick();
    QCOMPARE(PdfPages(file), pages);
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // MediaBox sizes in PDF points: a Letter sheet is 612 by 792 upright and 792 by 612 turned.
    const QByteArray sheet
        = landscapeChosen ? "/MediaBox [0 0 792.000000 612.000000]" : "/MediaBox [0 0 612.000000 792.000000]";
    const QByteArray bytes = pdf.readAll();
    // On failure the message shows the MediaBox actually found.
    QVERIFY2(bytes.contains(sheet), bytes.mid(bytes.indexOf("/MediaBox"), 38).constData());
    // The next set-up starts from the choice; the preview keeps the report's own pages.
    p.window.PrintClick();
    rk::Report::setPrintSetupHook({});
    QCOMPARE(offered, (QList<QPageLayout::Orientation> { turned(landscapeReport), turned(landscapeChosen) }));
    QCOMPARE(p.listing.report.orientation, turned(landscapeReport));
    QCOMPARE(p.window.QRPreview->qrPrinter()->pageCount(), previewPages);
}

KM_GUI_TEST_MAIN(TestReportPreview)
#include "tst_reportpreview.moc"
