/*
 * Lays a Report's bands and controls out into pages and hands them to a Printer, for the screen
 * preview or for a QPrinter. generate runs a Generator that walks the bands in a fixed order:
 * title, unlinked group headers, master data, unlinked group footers, summary. Along the way it
 * calls user hooks that may skip bands or supply more records. It breaks the page when a body band
 * would cross the page footer and passes each finished page to the Printer. A cancel travels from
 * the page boundaries back to generate as a Cancelled exception. preview, print and printTo each
 * fill a Printer of their own. preview waits for the preview to end; print uses the persistent
 * printerSettings and printTo the caller's QPrinter.
 */
#include "platform/reportkit/Report.h"

#include "platform/reportkit/PageRenderer.h"

#include <QApplication>
#include <QEventLoop>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

namespace rk {

namespace {
    // Thrown by startPage and endPage when the Printer reports a cancel, and caught only in
    // generate, which then returns false.
    struct Cancelled { };

    Report::PrintSetupHook& SetupHook()
    {
        // One hook shared by every report, made on first use.
        static Report::PrintSetupHook hook;
        return hook;
    }
} // namespace

// One generation of a report into a printer object.
struct Generator {
    Report& r;
    Printer& out;
    Page page;
    int pageNo = 0;
    // Top of the next band in report pixels; each page starts it at the top margin.
    double y = 0;
    // Keeps endPage from closing the same page twice.
    bool pageOpen = false;
    // Set while the page header or footer is laid out, so those bands neither force a break nor
    // count as body.
    bool inPageBand = false;
    bool bodyOnPage = false; // a band below the page header is on this page

    Generator(Report& report, Printer& printer)
        : r(report)
        , out(printer)
    {
    }

    // Bands come back in the order they were added, which is their print order.
    std::vector<Band*> bandsOf(BandType type) const
    {
        std::vector<Band*> found;
        for (const auto& b : r.m_bands)
            if (b->type == type)
                found.push_back(b.get());
        return found;
    }
    Band* first(BandType type) const
    {
        auto b = bandsOf(type);
        return b.empty() ? nullptr : b.front();
    }
    // A band named as a SubDetail's header or footer is printed by runSubDetail around its rows,
    // so run's own passes skip it.
    bool isLinked(const Band* band) const
    {
        for (const auto& b : r.m_bands)
            if (b->type == BandType::SubDetail && (b->headerBand == band || b->footerBand == band))
                return true;
        return false;
    }
    // With a page height of 1056, a bottom margin of 48 and an enabled footer 30 high, body bands
    // may reach y 978.
    double bottomLimit() const
    {
        double limit = r.pageHeight() - r.margins.bottom;
        if (Band* f = first(BandType::PageFooter); f && f->enabled)
            limit -= f->height;
        return limit;
    }

    void run()
    {
        bool printReport = true;
        // A veto adds no page at all, and generate still reports completion.
        if (r.onBeforePrint)
            r.onBeforePrint(r, printReport);
        if (!printReport)
            return;
        startPage();
        for (Band* b : bandsOf(BandType::Title))
            printBand(*b);
        for (Band* b : bandsOf(BandType::GroupHeader))
            if (!isLinked(b))
                printBand(*b);
        if (r.onNeedData) {
            bool more = true;
            // The first call starts with more true, so a handler that never sets it prints one
            // master pass. Later calls start false, so each further record needs the handler to
            // set true again.
            for (bool firstCall = true;; firstCall = false) {
                if (!firstCall)
                    more = false;
                r.onNeedData(r, more);
                if (!more)
                    break;
                printMaster();
            }
        } else {
            printMaster();
        }
        for (Band* b : bandsOf(BandType::GroupFooter))
            if (!isLinked(b))
                printBand(*b);
        for (Band* b : bandsOf(BandType::Summary))
            printBand(*b);
        endPage(true);
    }

    void printMaster()
    {
        for (Band* b : bandsOf(BandType::Detail))
            printBand(*b);
        for (Band* b : bandsOf(BandType::SubDetail))
            runSubDetail(*b);
    }

    // The first call starts true. A handler that answers false prints nothing, not even the header
    // or footer. Without a handler there is a header, one row and a footer.
    void runSubDetail(Band& sd)
    {
        bool more = true;
        if (sd.onNeedData)
            sd.onNeedData(sd, more);
        if (!more)
            return;
        if (sd.headerBand)
            printBand(*sd.headerBand);
        printBand(sd);
        for (;;) {
            more = false;
            if (sd.onNeedData)
                sd.onNeedData(sd, more);
            if (!more)
                break;
            printBand(sd);
        }
        if (sd.footerBand)
            printBand(*sd.footerBand);
    }

    void printBand(Band& b)
    {
        bool printIt = true;
        if (b.onBeforePrint)
            b.onBeforePrint(b, printIt);
        // A skipped or disabled band takes no space but still gets onAfterPrint with false.
        if (!printIt || !b.enabled) {
            if (b.onAfterPrint)
                b.onAfterPrint(b, false);
            return;
        }
        // Breaks only once a body band is on the page, so a band taller than the page lands on a
        // fresh page instead of looping. The 1e-9 keeps a band that ends exactly on the limit from
        // breaking through rounding.
        if (!inPageBand && bodyOnPage && y + b.height > bottomLimit() + 1e-9) {
            endPage(false);
            startPage();
        }
        layBand(b, y);
        y += b.height;
        // The page header leaves bodyOnPage false, so the first body band after it never breaks.
        if (!inPageBand)
            bodyOnPage = true;
        if (b.onAfterPrint)
            b.onAfterPrint(b, true);
    }

    void layBand(Band& b, double top)
    {
        const QPointF origin(r.margins.left, top);
        // A band colour becomes a background box of the full band width at the left margin;
        // controls get the band's origin and width.
        if (b.color.isValid()) {
            PageItem bg;
            bg.kind = PageItem::Rect;
            bg.name = b.name;
            bg.rect = QRectF(origin, QSizeF(r.bandWidth(), b.height));
            bg.fill = b.color;
            page.items.push_back(bg);
        }
        PrintContext ctx { r, page, pageNo };
        for (const auto& c : b.controls())
            if (c->enabled)
                c->print(ctx, origin, r.bandWidth());
    }

    void startPage()
    {
        // Checked before each new page, so a cancelled preview stops before laying out more.
        if (out.isCancelled())
            throw Cancelled {};
        ++pageNo;
        page = Page {};
        page.number = pageNo;
        page.size = r.paperSize();
        pageOpen = true;
        bodyOnPage = false;
        y = r.margins.top;
        if (Band* h = first(BandType::PageHeader); h && (pageNo > 1 || r.firstPageHeader)) {
            inPageBand = true;
            printBand(*h);
            inPageBand = false;
        }
    }

    void endPage(bool last)
    {
        if (!pageOpen)
            return;
        // The footer sits at a fixed place above the bottom margin, not at y. On the last page it
        // appears only with lastPageFooter. Its hooks run as in printBand.
        if (Band* f = first(BandType::PageFooter); f && (!last || r.lastPageFooter)) {
            inPageBand = true;
            bool printIt = true;
            if (f->onBeforePrint)
                f->onBeforePrint(*f, printIt);
            if (printIt && f->enabled)
                layBand(*f, r.pageHeight() - r.margins.bottom - f->height);
            if (f->onAfterPrint)
                f->onAfterPrint(*f, printIt && f->enabled);
            inPageBand = false;
        }
        PrintContext ctx { r, page, pageNo };
        // Page controls are laid last, from the page corner over the full page width, so they lie
        // over the bands.
        for (const auto& c : r.m_pageControls)
            if (c->enabled)
                c->print(ctx, QPointF(0, 0), r.pageWidth());
        pageOpen = false;
        // The page is moved out; startPage makes a new one.
        out.addPage(std::move(page), last);
        if (!last) {
            // Let the preview show the page and the user close it meanwhile.
            QCoreApplication::processEvents();
            // Checked again after the events, so a preview closed meanwhile stops before the next
            // page.
            if (out.isCancelled())
                throw Cancelled {};
        }
    }
};

Report::Report(QObject* parent)
    : QObject(parent)
{
    font = QFont(QStringLiteral("Arial"));
    font.setPixelSize(13);
}

Report::~Report() = default;

QSizeF Report::paperSize() const
{
    // Letter, 612 × 792 points, becomes 8.5 × 11 inches times PixelsPerInch; Landscape swaps the
    // sides.
    QSizeF s = QPageSize(paper).sizePoints();
    s = QSizeF(s.width() * PixelsPerInch / 72.0, s.height() * PixelsPerInch / 72.0);
    if (orientation == QPageLayout::Landscape)
        s.transpose();
    return s;
}

Band& Report::addBand(const QString& name, BandType type, double height)
{
    // The report owns each band; the returned reference stays valid as the vector grows, because
    // only the pointers move.
    m_bands.push_back(std::make_unique<Band>(name, type, height));
    return *m_bands.back();
}

Band* Report::band(const QString& name) const
{
    // The first band of that name wins; later duplicates cannot be reached by name.
    for (const auto& b : m_bands)
        if (b->name == name)
            return b.get();
    return nullptr;
}

Label& Report::addPageLabel(const QString& name, double x, double y, const QString& caption)
{
    Label& l = addPageControl<Label>(name, caption);
    l.left = x;
    l.top = y;
    return l;
}

Control* Report::control(const QString& name) const
{
    // Band controls are searched before page controls, and the first match wins.
    for (const auto& b : m_bands)
        if (Control* c = b->control(name))
            return c;
    for (const auto& c : m_pageControls)
        if (c->name == name)
            return c.get();
    return nullptr;
}

bool Report::generate(Printer& printer)
{
    // Not re-entrant: a call during generation, for example from processEvents, returns false and
    // leaves printer untouched.
    if (m_generating)
        return false;
    Generator gen(*this, printer);
    // m_generator points at this stack object only while it runs, so newPage can reach it; every
    // exit clears it.
    m_generator = &gen;
    m_generating = true;
    printer.beginGeneration(paperSize());
    emit generationStarted();
    bool completed = true;
    try {
        gen.run();
    } catch (const Cancelled&) {
        completed = false;
    } catch (...) {
        // State is reset and endGeneration called before the rethrow, but generationFinished is
        // not emitted.
        m_generator = nullptr;
        m_generating = false;
        printer.endGeneration();
        throw;
    }
    m_generator = nullptr;
    m_generating = false;
    printer.endGeneration();
    emit generationFinished(completed);
    return completed;
}

void Report::newPage()
{
    // Outside a generation a page break has nothing to act on.
    if (!m_generator)
        return;
    m_generator->endPage(false);
    m_generator->startPage();
}

void Report::preview()
{
    if (m_generating)
        return;
    // This call owns the printer object from start to end; the preview only
    // shows it, and ending the preview ends the wait below.
    bool ended = false;
    // Declared after ended, so the printer and its lambda are destroyed before the flag.
    const auto printer = std::make_unique<Printer>(Printer::Destination::Screen);
    printer->setTitle(reportTitle);
    connect(printer.get(), &Printer::previewEnded, printer.get(), [&ended] { ended = true; });
    // onPreview is where the printer gets attached to a preview; a preview ended right there skips
    // generation.
    if (onPreview)
        onPreview(printer.get());
    if (ended)
        return; // closed before a page was asked for
    // A cancelled generation, or a preview detached during it, means there is nothing to wait for.
    if (!generate(*printer) || !printer->isShowingPreview())
        return;
    // Blocks until the preview ends or the application quits, so preview() returns only once the
    // preview is over.
    QEventLoop loop;
    connect(printer.get(), &Printer::previewEnded, &loop, &QEventLoop::quit);
    connect(qApp, &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    loop.exec();
}

QPrinter& Report::printerSettings()
{
    // Made once from the report's paper and orientation. Later changes to those do not reach it,
    // while the user's choices stay for later prints.
    if (!m_printerSettings) {
        m_printerSettings = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printerSettings->setPageSize(QPageSize(paper));
        m_printerSettings->setPageOrientation(orientation);
    }
    return *m_printerSettings;
}

void Report::setPrintSetupHook(PrintSetupHook hook)
{
    SetupHook() = std::move(hook);
}

bool Report::printerSetup(QWidget* parent, int lastPage)
{
    QPrinter& p = printerSettings();
    bool ok;
    // A hook set by setPrintSetupHook replaces the dialog for every report.
    if (SetupHook()) {
        ok = SetupHook()(*this, p);
    } else {
        QPrintDialog dlg(&p, parent);
        dlg.setWindowTitle(tr("Print"));
        QAbstractPrintDialog::PrintDialogOptions opts
            = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
        // A page range is offered only when the page count is known, and it starts as all pages.
        if (lastPage > 0) {
            opts |= QAbstractPrintDialog::PrintPageRange;
            dlg.setMinMax(1, lastPage);
            dlg.setFromTo(1, lastPage);
        }
        dlg.setOptions(opts);
        ok = dlg.exec() == QDialog::Accepted;
    }
    return ok;
}

bool Report::print(QWidget* parent)
{
    if (m_generating)
        return false;
    QPrinter& p = printerSettings();
    PrintRange range;
    // Without a chosen page range, range stays as constructed.
    if (p.printRange() == QPrinter::PageRange) {
        range.from = p.fromPage();
        range.to = p.toPage();
    }
    // The orientation chosen in the set-up: the pages are laid out on paper
    // turned that way, and the choice stays for the next set-up.
    return printInto(p, range, parent, p.pageLayout().orientation());
}

bool Report::printTo(QPrinter& qprinter, PrintRange range, QWidget* progressParent)
{
    return printInto(qprinter, range, progressParent, orientation);
}

bool Report::printInto(
    QPrinter& qprinter, PrintRange range, QWidget* progressParent, QPageLayout::Orientation paperOrientation)
{
    if (m_generating)
        return false;
    // Only this generation follows the printer's orientation; the preview keeps the report's own.
    struct OrientationScope {
        QPageLayout::Orientation& held;
        QPageLayout::Orientation saved;
        // The report's orientation comes back on every exit, including a false or throwing
        // generate.
        ~OrientationScope() { held = saved; }
    } scope { orientation, orientation };
    orientation = paperOrientation;
    Printer own(Printer::Destination::Printer);
    own.setTitle(reportTitle);
    std::unique_ptr<QProgressDialog> progress;
    // The dialog is made only under a QApplication. An empty cancel text gives no cancel button,
    // and the range 0..0 shows a busy bar.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progress = std::make_unique<QProgressDialog>(tr("Printing..."), QString(), 0, 0, progressParent);
        progress->setWindowTitle(reportTitle.isEmpty() ? tr("Printing") : reportTitle);
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(0);
        progress->show();
        // The progress dialog is the connection's context, so the lambda stops with it.
        connect(&own, &Printer::pageAvailable, progress.get(),
            [&](int n) { progress->setLabelText(tr("Printing page %1").arg(n)); });
    }
    if (!generate(own))
        return false;
    if (progress)
        progress->setLabelText(tr("Sending to the printer..."));
    // Zero margins and full page at the generation's orientation put the painter's origin on the
    // paper corner, as the pages were laid out.
    QPageLayout layout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0));
    qprinter.setFullPage(true);
    qprinter.setPageLayout(layout);
    // A document name set by the caller is kept.
    if (qprinter.docName().isEmpty())
        qprinter.setDocName(reportTitle);
    return PageRenderer::print(qprinter, own, range.from, range.to);
}

} // namespace rk
