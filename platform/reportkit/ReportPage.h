// One generated page as a display list: what to paint and where, in report
// pixels (96 to the inch) from the top left corner of the paper.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

namespace rk {

/// Report pixels per inch: the kit's one length unit.
inline constexpr double PixelsPerInch = 96.0;
inline double InchesToPx(double inches)
{
    return inches * PixelsPerInch;
}
inline double MmToPx(double mm)
{
    return mm * PixelsPerInch / 25.4;
}

struct PageItem {
    enum Kind { Text, Rect, Line, Image };
    Kind kind = Text;
    QString name; // the control (or band) that produced the item
    QRectF rect; // Text: layout box; Rect: the rectangle; Line: from topLeft to bottomRight
    QString text; // Text
    QFont font; // Text; pixel size in report pixels
    int flags = 0; // Text: Qt alignment flags, plus Qt::TextWordWrap
    QColor color; // Text colour, outline or line colour; invalid = no outline
    QColor fill; // Rect: fill colour; invalid = no fill
    double penWidth = 1.0;
    QImage image; // Image, drawn into rect
};

struct Page {
    int number = 0; // 1-based
    QSizeF size; // paper size in report pixels
    std::vector<PageItem> items;

    /// Items produced by the named control, in paint order.
    std::vector<const PageItem*> itemsNamed(const QString& name) const;
    /// Text items only, in paint order.
    std::vector<const PageItem*> texts() const;
    /// First text item whose text equals text, or nullptr.
    const PageItem* findText(const QString& text) const;
};

} // namespace rk
