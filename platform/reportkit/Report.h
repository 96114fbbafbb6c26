// A report: paper, margins, bands, page-level controls and events, with the
// generation that lays it out into a printer object's pages, the preview
// operation and printing.
#pragma once

#include "platform/reportkit/ReportBand.h"
#include "platform/reportkit/ReportPrinter.h"

#include <QFont>
#include <QObject>
#include <QPageLayout>
#include <QPageSize>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;

namespace rk {

struct Margins {
    double top = 0, bottom = 0, left = 0, right = 0; // report pixels
};

/// Page range of a print: 0, 0 means all pages.
struct PrintRange {
    int from = 0, to = 0;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    Margins margins;
    QString reportTitle;
    bool firstPageHeader = true;
    bool lastPageFooter = true;
    bool printIfEmpty = true;
    QFont font;

    /// Before-print: at the start of every generation; printReport comes in
    /// true; leaving it false produces no pages at all.
    std::function<void(Report&, bool& printReport)> onBeforePrint;
    /// Master records: the same sequence as a sub-detail's need-data. Without
    /// a handler the report has one master record.
    std::function<void(Report&, bool& moreData)> onNeedData;
    /// Preview: called by preview() with the fresh printer object before the
    /// pages are generated; it attaches the printer object to a preview.
    std::function<void(Printer*)> onPreview;

    // Layout, in report pixels.
    QSizeF paperSize() const;
    double pageWidth() const { return paperSize().width(); }
    double pageHeight() const { return paperSize().height(); }
    /// Width between the left and right margins (the width of every band).
    double bandWidth() const { return pageWidth() - margins.left - margins.right; }

    Band& addBand(const QString& name, BandType type, double height);
    const std::vector<std::unique_ptr<Band>>& bands() const { return m_bands; }
    Band* band(const QString& name) const;

    /// Adds a control placed on the page (paper coordinates), printed at the
    /// end of every page.
    template <class T, class... Args> T& addPageControl(Args&&... args)
    {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        m_pageControls.push_back(std::move(c));
        return ref;
    }
    Label& addPageLabel(const QString& name, double x, double y, const QString& caption);
    const std::vector<std::unique_ptr<Control>>& pageControls() const { return m_pageControls; }

    /// A control of any band or of the page, by name.
    Control* control(const QString& name) const;
    template <class T> T* find(const QString& name) const { return dynamic_cast<T*>(control(name)); }

    /// Generates every page into printer, page by page: pageAvailable after
    /// each page and pending events processed between pages. Returns false
    /// when cancelled (or when a generation is already running). The printer
    /// stays the caller's.
    bool generate(Printer& printer);
    bool isGenerating() const { return m_generating; }
    /// During generation (from a band's event): ends the page and starts a new one.
    void newPage();

    /// The preview operation: ignored while generating. Creates a printer
    /// object titled by reportTitle, calls onPreview with it, generates into
    /// it, then dispatches events while it shows a preview; frees it on return.
    void preview();

    /// Print set-up dialog: true when confirmed, false when cancelled.
    /// lastPage > 0 allows a page range 1..lastPage.
    bool printerSetup(QWidget* parent = nullptr, int lastPage = 0);
    /// Generates the report again into a printer object of its own and prints
    /// it to the printer settings, on paper of the orientation they hold, with
    /// a progress window. Ignored (false) while a generation is running.
    bool print(QWidget* parent = nullptr);
    /// Generates and paints into the given printer (PDF or paper), in the
    /// report's own orientation.
    bool printTo(QPrinter& printer, PrintRange range = {}, QWidget* progressParent = nullptr);
    /// The report's printer settings (destination, copies, range, orientation).
    QPrinter& printerSettings();

    /// Replaces the print set-up dialog (tests): returns true to confirm.
    using PrintSetupHook = std::function<bool(Report&, QPrinter&)>;
    static void setPrintSetupHook(PrintSetupHook hook);

signals:
    void generationStarted();
    void generationFinished(bool completed);

private:
    friend struct Generator;
    bool printInto(QPrinter& printer, PrintRange range, QWidget* progressParent,
        QPageLayout::Orientation paperOrientation);
    std::vector<std::unique_ptr<Band>> m_bands;
    std::vector<std::unique_ptr<Control>> m_pageControls;
    std::unique_ptr<QPrinter> m_printerSettings;
    struct Generator* m_generator = nullptr;
    bool m_generating = false;
};

} // namespace rk
