// Where the text of a generated page really lands once drawn: each text item
// painted alone by the kit's renderer at a resolution, and the box of its ink.
// A text cut by its box, or running into its neighbour, shows here although
// its string is whole in the display list (and in the PDF's text layer).
#pragma once

#include "platform/reportkit/PageRenderer.h"
#include "platform/reportkit/ReportPage.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

#include <algorithm>
#include <cmath>

namespace km::test {

/// What one text item's drawing left on the paper, in device pixels.
struct TextInk {
    QRect ink; // bounding box of the pixels it changed; null when none
    QRect box; // its layout box at the same resolution
    bool cut = false; // drawn with less ink than the same text left unclipped
};

namespace detail {

    // The item alone on white paper, drawn as the renderer draws pages; the
    // image covers `area` of the page at that scale.
    inline QImage DrawAlone(const rk::PageItem& item, double scale, const QRect& area)
    {
        QImage img(area.size(), QImage::Format_RGB32);
        img.fill(Qt::white);
        rk::Page alone;
        alone.items.push_back(item);
        QPainter p(&img);
        p.translate(-area.topLeft());
        rk::PageRenderer::paint(p, alone, scale);
        p.end();
        return img;
    }

    inline QRect InkOf(const QImage& img)
    {
        int left = img.width(), right = -1, top = img.height(), bottom = -1;
        for (int y = 0; y < img.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                if ((line[x] & 0xffffff) == 0xffffff)
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

} // namespace detail

/// The ink of a text item drawn at dpi (96 = report pixels).
inline TextInk InkOfText(const rk::PageItem& item, double dpi)
{
    const double scale = dpi / rk::PixelsPerInch;
    const QRect box = QRectF(item.rect.topLeft() * scale, item.rect.size() * scale).toAlignedRect();
    // Room enough around the box for a text many times too wide for it.
    const int reach = int(std::max(item.rect.width(), 200.0) * 3 * scale);
    const QRect area = box.adjusted(-reach, -box.height(), reach, box.height());
    const QImage drawn = detail::DrawAlone(item, scale, area);
    rk::PageItem free = item;
    free.flags |= Qt::TextDontClip;
    const QImage unclipped = detail::DrawAlone(free, scale, area);
    TextInk t;
    t.box = box;
    const QRect ink = detail::InkOf(drawn);
    t.ink = ink.isNull() ? ink : ink.translated(area.topLeft());
    t.cut = drawn != unclipped;
    return t;
}

/// Why a text's drawing is not whole inside its box (and the page), or an
/// empty text when it is.
inline QString NotWholeInBox(const rk::PageItem& item, const TextInk& t, const QSizeF& paper, double dpi)
{
    const QString what = QStringLiteral("\"%1\" at %2 dpi").arg(item.text).arg(dpi);
    if (t.ink.isNull())
        return what + QStringLiteral(" leaves no ink");
    if (t.cut)
        return what + QStringLiteral(" is cut by its box");
    if (!t.box.contains(t.ink))
        return what
            + QStringLiteral(" runs out of its box: ink %1..%2, box %3..%4")
                  .arg(t.ink.left())
                  .arg(t.ink.right())
                  .arg(t.box.left())
                  .arg(t.box.right());
    const QRect page = QRectF(QPointF(0, 0), paper * (dpi / rk::PixelsPerInch)).toAlignedRect();
    if (!page.contains(t.ink))
        return what + QStringLiteral(" runs off the paper");
    return {};
}

/// Why two texts of one line read as one, or an empty text when at least
/// `gap` report pixels of clear paper lie between their inks.
inline QString NotApart(const rk::PageItem& a, const TextInk& ta, const rk::PageItem& b, const TextInk& tb,
    double dpi, double gap)
{
    if (ta.ink.isNull() || tb.ink.isNull())
        return {};
    const int clear = int(std::ceil(gap * dpi / rk::PixelsPerInch));
    const QRect grown = ta.ink.adjusted(-clear, -clear, clear, clear);
    if (!grown.intersects(tb.ink))
        return {};
    return QStringLiteral("\"%1\" and \"%2\" at %3 dpi are not %4 px apart (ink %5..%6 and %7..%8)")
        .arg(a.text, b.text)
        .arg(dpi)
        .arg(gap)
        .arg(ta.ink.left())
        .arg(ta.ink.right())
        .arg(tb.ink.left())
        .arg(tb.ink.right());
}

} // namespace km::test
