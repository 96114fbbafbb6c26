/*
 * Draws generated pages onto any QPainter and drives output devices page by page. paint draws a
 * page's items, and both print and the screen preview call it. print opens a painter on a
 * QPrinter, clamps the page range and repeats copies when the device cannot. writePdf prepares a
 * full-page PDF printer sized to the first page and then calls print. The scale argument turns
 * report pixels, PixelsPerInch to the inch, into device pixels.
 */
#include "platform/reportkit/PageRenderer.h"

#include "platform/reportkit/ReportPrinter.h"

#include <QPainter>
#include <QPrinter>

namespace rk {

void PageRenderer::paint(QPainter& painter, const Page& page, double scale)
{
    // The scale and render hints are undone by restore, so the caller's painter keeps its own
    // state. Items are drawn in list order, so later items cover earlier ones.
    painter.save();
    painter.scale(scale, scale);
    // Shapes are drawn without antialiasing, while text and scaled images stay smoothed.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const PageItem& item : page.items) {
        switch (item.kind) {
        case PageItem::Text:
            painter.setFont(item.font);
            painter.setPen(item.color);
            painter.drawText(item.rect, item.flags, item.text);
            break;
        case PageItem::Rect: {
            // An invalid color gives no outline and an invalid fill gives no brush, so a Rect can
            // be a filled box, an outlined box or both.
            QPen pen = item.color.isValid() ? QPen(item.color, item.penWidth) : QPen(Qt::NoPen);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
            if (item.color.isValid()) {
                // Keep the outline inside the box, as on the designed page.
                const double h = item.penWidth / 2;
                // With penWidth 2 on a box from x 0 to 100, the stroke is centred on 1 and 99, so
                // it covers 0 to 100 exactly.
                painter.drawRect(item.rect.adjusted(h, h, -h, -h));
            } else {
                painter.drawRect(item.rect);
            }
            break;
        }
        case PageItem::Line:
            // The rect holds the two ends of the line; a line without a valid colour is drawn
            // black.
            painter.setPen(QPen(item.color.isValid() ? item.color : QColor(Qt::black), item.penWidth));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Image:
            painter.drawImage(item.rect, item.image);
            break;
        }
    }
    painter.restore();
}

bool PageRenderer::print(QPrinter& printer, const Printer& pages, int from, int to)
{
    const int count = pages.pageCount();
    // With no pages nothing is opened and the call still counts as success.
    if (count == 0)
        return true;
    if (from < 1)
        from = 1;
    // From 0 to 9 on five pages prints 1..5. From 4 to 2 prints nothing.
    if (to < 1 || to > count)
        to = count;
    if (from > to)
        return true;
    // When the driver cannot repeat copies, the whole range is painted copyCount times in order
    // (collated). Otherwise there is one pass and the device makes the copies.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Full-page mode: the painter's origin is the paper's corner.
    const double scale = printer.resolution() / PixelsPerInch;
    bool firstSheet = true;
    for (int c = 0; c < copies; ++c) {
        for (int n = from; n <= to; ++n) {
            // begin() has already opened the first sheet, so newPage comes only between sheets;
            // calling it first would leave a blank sheet.
            if (!firstSheet)
                printer.newPage();
            firstSheet = false;
            PageRenderer::paint(painter, *pages.page(n), scale);
        }
    }
    return painter.end();
}

bool PageRenderer::writePdf(const QString& fileName, const Printer& pages)
{
    // Every PDF page takes page 1's size, converted to points at 72 per inch. FuzzyMatch snaps a
    // size close to a known paper to that paper. Full page with zero margins puts the painter's
    // origin on the paper corner, as print expects.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setFullPage(true);
    if (pages.pageCount() > 0) {
        const QSizeF s = pages.page(1)->size;
        const QPageSize ps(QSizeF(s.width() * 72.0 / PixelsPerInch, s.height() * 72.0 / PixelsPerInch),
            QPageSize::Point, QString(), QPageSize::FuzzyMatch);
        printer.setPageLayout(QPageLayout(ps, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    }
    return print(printer, pages);
}

} // namespace rk
