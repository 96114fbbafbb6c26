// The worksheet and the screen printout, through the preview window.
#include "GuiTestMain.h"
#include "platform/UiFont.h"
#include "platform/reportlibrary/korvirps.h"
#include "reports/TfrmMvnWorkSheet.h"
#include "reports/TfrmPreview.h"
#include "reports/TfrmPrintScreen.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace km::reports;

namespace {
// The export runs in the shared library, with its own copy of the window
// class: find its window by name.
QWidget* OpenPreview()
{
    // Walks the top-level widgets and returns the first visible one named frmPreview, or nullptr
    // when none is showing; the tests use it both to wait for the preview and to confirm it has
    // closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "frmPreview" && w->isVisible())
            return w;
    return nullptr;
}
} // namespace

class TestWorkSheet : public QObject {
    Q_OBJECT
private slots:
    void worksheetIsOnePageWithEveryRowNumber();
    void worksheetPreviewCaption();
    void worksheetPrintsIntoPdfFromThePreview();
    void emptyCaptionLeavesTheImageInPlace();
    void previewStaysUsableBesideAModalCaller();
    void screenImageAndCaption_data();
    void screenImageAndCaption();
};

// Renders the worksheet straight into an rk::Printer with no preview, then checks each of the 30
// rows in all four columns on the single page.
void TestWorkSheet::worksheetIsOnePageWithEveryRowNumber()
{
    TfrmMvnWorkSheet form;
    rk::Printer p;
    QVERIFY(form.QuickRep1.generate(p));
    QCOMPARE(p.pageCount(), 1);
    const rk::Page& page = *p.page(1);
    QVERIFY(page.findText("Korvi Mavren Worksheet"));
    for (int k = 1; k <= 30; ++k) {
        for (const char* col : { "Name", "Apr", "Balance", "Payment" }) {
            const QString name = QString("lbl%1%2").arg(col).arg(k);
            auto items = page.itemsNamed(name);
            // Exactly one label per row and column, named like lblApr7.
            QCOMPARE(items.size(), size_t(1));
            // The row number comes with a leading space, so row 7 reads " 7".
            QCOMPARE(items.front()->text, QString(" %1").arg(k));
            // In the top left corner of its box.
            const auto box = page.itemsNamed(QString("shp%1%2").arg(col).arg(k));
            QCOMPARE(box.size(), size_t(1));
            // The label's top-left corner has to lie inside its matching shp box.
            QVERIFY(box.front()->rect.contains(items.front()->rect.topLeft()));
            // Boxes step down 24 per row: row 1 sits at 48 + 193 = 241 and row 30 at 241 + 24 × 29
            // = 937.
            QCOMPARE(box.front()->rect.top(), 48 + 193 + 24.0 * (k - 1));
        }
    }
}

void TestWorkSheet::worksheetPreviewCaption()
{
    QString caption;
    int pages = -1;
    // Poll from the export's own wait until the last page is in, then close.
    QTimer poll;
    int ticks = 0;
    // Each tick does nothing until a preview exists. Once one does, it waits up to 500 ticks for
    // the FINISHED caption and then reads whatever caption is there, so a stuck export fails the
    // comparison instead of hanging.
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget* w = OpenPreview();
        if (!w || (!w->windowTitle().endsWith("FINISHED") && ++ticks < 500))
            return;
        caption = w->windowTitle();
        pages = w->findChild<QLabel*>("PanelMaxPg")->text().toInt();
        // Closing the preview is what lets PrintMvnWorkSheet return, since the timer fires inside
        // its wait.
        w->findChild<QToolButton*>("sbExit")->click();
    });
    poll.start(10);
    PrintMvnWorkSheet();
    QCOMPARE(caption, QString("Korvi Mavren Worksheet - 1 page FINISHED"));
    QCOMPARE(pages, 1);
    // The preview must be gone once the export returns.
    QVERIFY(!OpenPreview());
}

void TestWorkSheet::worksheetPrintsIntoPdfFromThePreview()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("worksheet.pdf");
    // Sends whatever the preview prints into a PDF file in the temporary folder instead of to a
    // real printer.
    rk::Report::setPrintSetupHook([&](rk::Report&, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        return true;
    });
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* w = qobject_cast<TfrmPreview*>(OpenPreview());
        if (!w || !w->windowTitle().endsWith("FINISHED"))
            return;
        // Stopping first keeps a later tick from pressing Print a second time while PrintClick is
        // still running.
        poll.stop();
        w->PrintClick();
        w->close();
    });
    poll.start(10);
    // The library's own flow, on its internal copy (the test reaches its hook).
    RunReportForm(std::make_unique<TfrmMvnWorkSheet>());
    // Cleared straight away because the hook holds a reference to file, which goes out of scope
    // when this test ends.
    rk::Report::setPrintSetupHook({});
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // Each of the three endings matches a page object but not "/Type /Pages", so the sum counts
    // printed pages only.
    QCOMPARE(
        pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page "), qsizetype(1));
}

void TestWorkSheet::emptyCaptionLeavesTheImageInPlace()
{
    // The same 624-wide image as the first screenImageAndCaption row, but with an empty caption;
    // it must land at the same spot, and no text on the page may be non-empty.
    QImage image(624, 441, QImage::Format_RGB32);
    image.fill(Qt::gray);
    TfrmPrintScreen form(QString(), image);
    form.PlaceImageAndCaption();
    rk::Printer p;
    QVERIFY(form.QuickRep1.generate(p));
    const double margin = rk::MmToPx(12.7);
    QCOMPARE(p.page(1)->itemsNamed("QRImage1").front()->rect.topLeft(), QPointF(margin + 45, margin + 30));
    for (const rk::PageItem* t : p.page(1)->texts())
        QVERIFY(t->text.isEmpty());
}

void TestWorkSheet::previewStaysUsableBesideAModalCaller()
{
    // The calling screens are modal dialogs; Qt leaves a window usable beside
    // one only when the modal window owns it.
    QDialog caller;
    // Modal, so the preview opened during its exec must stay usable beside it.
    caller.setModal(true);
    QWidget* previewParent = nullptr;
    bool separateWindow = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* w = qobject_cast<TfrmPreview*>(OpenPreview());
        if (!w || !w->windowTitle().endsWith("FINISHED"))
            return;
        poll.stop();
        previewParent = w->parentWidget();
        // The preview has to be a top-level window of its own and must not be modal itself.
        separateWindow = w->isWindow() && !w->isModal();
        w->close();
    });
    // Queued on the caller so the report runs inside caller.exec while the dialog is modal; accept
    // then ends that exec.
    QTimer::singleShot(0, &caller, [&] {
        poll.start(10);
        RunReportForm(std::make_unique<TfrmMvnWorkSheet>());
        caller.accept();
    });
    caller.exec();
    // The preview must be owned by the modal caller.
    QCOMPARE(previewParent, &caller);
    QVERIFY(separateWindow);
}

void TestWorkSheet::screenImageAndCaption_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("left");
    // The narrower rows fit a centred image: 624 + 2 × 45 and 600 + 2 × 57 both come to 714.
    // Images 715 and 716 wide sit at the left edge.
    QTest::newRow("624") << 624 << 45;
    QTest::newRow("715") << 715 << 0;
    QTest::newRow("716") << 716 << 0;
    QTest::newRow("600") << 600 << 57;
}

void TestWorkSheet::screenImageAndCaption()
{
    QFETCH(int, width);
    QFETCH(int, left);
    QImage image(width, 441, QImage::Format_RGB32);
    image.fill(Qt::gray);
    TfrmPrintScreen form("Debt Repayment Plan", image);
    form.PlaceImageAndCaption();
    rk::Printer p;
    QVERIFY(form.QuickRep1.generate(p));
    const auto img = p.page(1)->itemsNamed("QRImage1");
    QCOMPARE(img.size(), size_t(1));
    const double margin = rk::MmToPx(12.7);
    QCOMPARE(img.front()->rect.left(), margin + left);
    // Whatever the width, the image sits 30 below the margin and the caption 10 below it.
    QCOMPARE(img.front()->rect.top(), margin + 30);
    const auto cap = p.page(1)->itemsNamed("QRLabel1");
    // The last item named QRLabel1 is the caption that gets checked.
    QCOMPARE(cap.back()->text, QString("Debt Repayment Plan"));
    QCOMPARE(cap.back()->rect.left(), margin + left);
    QCOMPARE(cap.back()->rect.top(), margin + 10);
    // In the face the window itself used, not the font system's stand-in for a missing one.
    QCOMPARE(QFontInfo(cap.back()->font).family(), QFontInfo(km::UiFont(km::UiDialogPointSize)).family());
    QCOMPARE(cap.back()->font.pixelSize(), 12);
}

KM_GUI_TEST_MAIN(TestWorkSheet)
#include "tst_worksheet.moc"
