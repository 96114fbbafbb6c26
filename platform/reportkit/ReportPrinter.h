// The kit's printer object: receives the pages of one generation, tells its
// page count and status, and can cancel the generation that fills it. A
// preview shows one but never owns it.
#pragma once

#include "platform/reportkit/ReportPage.h"

#include <QObject>

#include <vector>

namespace rk {

enum class PrinterStatus { Ready = 0, Busy = 1, Finished = 2 };

class Printer : public QObject {
    Q_OBJECT
public:
    enum class Destination { Screen, Printer };
    explicit Printer(Destination destination = Destination::Screen, QObject* parent = nullptr);
    ~Printer() override;

    Destination destination() const { return m_destination; }
    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    /// Page n, 1-based; nullptr when out of range.
    const Page* page(int n) const;
    const std::vector<Page>& pages() const { return m_pages; }
    /// Paper size in report pixels (of the report that fills it).
    QSizeF paperSize() const { return m_paperSize; }

    PrinterStatus status() const { return m_status; }
    /// Asks the generation filling this object to stop after the current page.
    void cancel() { m_cancelled = true; }
    bool isCancelled() const { return m_cancelled; }

    /// True while a preview control shows this object.
    bool isShowingPreview() const { return m_showingPreview; }
    void setShowingPreview(bool showing);

    /// Lets the object go, as a closing preview does: it shows no preview any
    /// more, and a generation still filling it stops after the current page.
    /// It never frees itself: its creator owns it (the preview operation, or
    /// the frame of a print) and frees it once the generation has stopped.
    void endPreview();

    // Used by the generator.
    void beginGeneration(const QSizeF& paperSize);
    void addPage(Page page, bool last);
    void endGeneration();

signals:
    /// A page was added; count = pages available so far.
    void pageAvailable(int count);
    void previewEnded();
    void generationEnded();

private:
    Destination m_destination;
    QString m_title;
    QSizeF m_paperSize;
    std::vector<Page> m_pages;
    PrinterStatus m_status = PrinterStatus::Ready;
    bool m_cancelled = false;
    bool m_showingPreview = false;
};

} // namespace rk
