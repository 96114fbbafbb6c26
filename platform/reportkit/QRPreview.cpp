/*
 * A scroll area that shows one page of an attached Printer at a zoom percentage. paintEvent draws
 * everything: background, shadow, white paper, then the page items through PageRenderer::paint at
 * zoom / 100. The scroll ranges come from the paper size at the zoom plus a PageGap margin on each
 * side. They are worked out again on each zoom, resize and printer change, and scrolling only
 * repaints. The printer's pageAvailable signal repaints when the shown page arrives during
 * generation and is passed on.
 */
#include "platform/reportkit/QRPreview.h"

#include "platform/reportkit/PageRenderer.h"

#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace rk {

namespace {
    constexpr int PageGap = 10; // blue border around the page, in screen pixels
}

QRPreview::QRPreview(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("QRPreview"));
    // The viewport fills itself with the background, so the area around the page is blue even
    // before paintEvent runs.
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, backgroundColor());
    viewport()->setPalette(pal);
    viewport()->setAutoFillBackground(true);
    // With tracking, values change while a bar is dragged, and scrollContentsBy repaints at each
    // step.
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void QRPreview::setQRPrinter(Printer* printer)
{
    // Attaching the same printer again keeps the page number as it is.
    if (m_printer == printer)
        return;
    if (m_printer) {
        // Only this preview's connections to the old printer are cut; it is also told it no longer
        // shows a preview.
        disconnect(m_printer, nullptr, this, nullptr);
        m_printer->setShowingPreview(false);
    }
    m_printer = printer;
    m_pageNumber = 0;
    if (printer) {
        printer->setShowingPreview(true);
        // Page 1 is chosen even before it exists; until then page() gives none and paintEvent
        // draws only the background.
        m_pageNumber = 1;
        connect(printer, &Printer::pageAvailable, this, [this](int count) {
            // A page added behind the one shown changes nothing on the screen;
            // only the shown page's arrival is painted.
            if (count == m_pageNumber) {
                updateScrollBars();
                viewport()->update();
            }
            // Passed on for every page, not only the shown one.
            emit pageAvailable(count);
        });
    }
    updateScrollBars();
    viewport()->update();
}

void QRPreview::setPageNumber(int page)
{
    // The max(1, ...) lets page 1 be chosen before any page exists. With 3 pages, 4 is ignored.
    if (!m_printer || page < 1 || page > std::max(1, m_printer->pageCount()))
        return;
    m_pageNumber = page;
    // A new page starts at its top; the horizontal position stays.
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void QRPreview::setZoom(int percent)
{
    // Out-of-range values are dropped, not clamped, so a fit that works out to 1 % on a tiny
    // control leaves the zoom unchanged.
    if (percent < 2 || percent > 2000)
        return;
    m_zoom = percent;
    updateScrollBars();
    viewport()->update();
}

QSizeF QRPreview::paperPx() const
{
    // Before any page exists, the printer's paper size is used, and failing that Letter in report
    // pixels, so the scroll ranges and fits still have a size.
    if (m_printer && m_printer->pageCount() > 0)
        return m_printer->page(std::clamp(m_pageNumber, 1, m_printer->pageCount()))->size;
    if (m_printer && m_printer->paperSize().isValid())
        return m_printer->paperSize();
    return QSizeF(8.5 * PixelsPerInch, 11 * PixelsPerInch);
}

// Both fits measure the whole control, not the area inside the scroll bars:
// a fit that moved with a bar's appearance would show and hide that bar for ever.
void QRPreview::zoomToWidth()
{
    const QSizeF paper = paperPx();
    // A control 800 wide and paper 816 wide give 800 × 0.9 / 816 × 100 = 88.2, floored to 88 %.
    setZoom(static_cast<int>(std::floor(width() * 0.9 / paper.width() * 100.0)));
}

void QRPreview::zoomToFit()
{
    const QSizeF paper = paperPx();
    const double byWidth = width() * 0.95 / paper.width();
    const double byHeight = height() * 0.95 / paper.height();
    // The tighter of the two ratios wins, so both the width and the height fit.
    setZoom(static_cast<int>(std::floor(std::min(byWidth, byHeight) * 100.0)));
}

int QRPreview::verticalScrollPosition() const
{
    return verticalScrollBar()->value();
}

void QRPreview::setVerticalScrollPosition(int position)
{
    verticalScrollBar()->setValue(position);
}

void QRPreview::updateScrollBars()
{
    const QSizeF paper = paperPx() * (m_zoom / 100.0);
    // At 50 %, paper 816 wide gives 408 + 20 = 428. In a viewport 300 wide that is a range of
    // 0..128, and a page step of one viewport width.
    const int w = static_cast<int>(std::ceil(paper.width())) + 2 * PageGap;
    const int h = static_cast<int>(std::ceil(paper.height())) + 2 * PageGap;
    const QSize vp = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, w - vp.width()));
    horizontalScrollBar()->setPageStep(vp.width());
    verticalScrollBar()->setRange(0, std::max(0, h - vp.height()));
    verticalScrollBar()->setPageStep(vp.height());
}

void QRPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), backgroundColor());
    if (!m_printer)
        return;
    const Page* page = m_printer->page(m_pageNumber);
    if (!page)
        return;
    const double scale = m_zoom / 100.0;
    const QSizeF size = page->size * scale;
    double x = PageGap - horizontalScrollBar()->value();
    // A page narrower than the viewport, gaps included, is centred; the horizontal range is then 0
    // anyway.
    if (size.width() + 2 * PageGap < viewport()->width())
        x = (viewport()->width() - size.width()) / 2;
    const double y = PageGap - verticalScrollBar()->value();
    const QRectF paper(QPointF(x, y), size);
    // The shadow is painted before the paper, so only its strip 3 pixels down and right shows.
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 90));
    painter.fillRect(paper, Qt::white);
    painter.save();
    // The clip keeps items off the blue background. The translation puts the page origin on the
    // paper corner, where paint expects it.
    painter.setClipRect(paper);
    painter.translate(paper.topLeft());
    PageRenderer::paint(painter, *page, scale);
    painter.restore();
}

void QRPreview::resizeEvent(QResizeEvent* e)
{
    // The ranges follow the new viewport size; resized lets the owner refit its zoom.
    QAbstractScrollArea::resizeEvent(e);
    updateScrollBars();
    emit resized();
}

} // namespace rk
