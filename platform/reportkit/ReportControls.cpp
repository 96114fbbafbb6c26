/*
 * Turns controls into page items: each print method offsets its box by the parent's origin and
 * appends Text, Rect, Line or Image items to the context's page in paint order. Labels go through
 * placeText, which chooses box, font and ink extent, then printText; the page-number control
 * reuses that path with its prefix and the page number.
 */
#include "platform/reportkit/ReportControls.h"

#include "platform/reportkit/Report.h"

#include <QFontMetricsF>

#include <algorithm>

namespace rk {

QFont Control::effectiveFont(const Report& report) const
{
    // An unset font follows the report's font at print time.
    return font ? *font : report.font;
}

void Control::printBackgroundAndFrame(PrintContext& ctx, const QRectF& r)
{
    // Background, then frame edges, so text or pictures pushed afterwards paint on top.
    if (!transparent) {
        PageItem bg;
        bg.kind = PageItem::Rect;
        bg.name = name;
        bg.rect = r;
        bg.fill = color;
        ctx.page.items.push_back(bg);
    }
    // Each set side becomes its own Line item from one corner to the other.
    auto line = [&](QPointF a, QPointF b) {
        PageItem l;
        l.kind = PageItem::Line;
        l.name = name;
        l.rect = QRectF(a, b);
        l.color = frame.color;
        l.penWidth = frame.width;
        ctx.page.items.push_back(l);
    };
    if (frame.top)
        line(r.topLeft(), r.topRight());
    if (frame.bottom)
        line(r.bottomLeft(), r.bottomRight());
    if (frame.left)
        line(r.topLeft(), r.bottomLeft());
    if (frame.right)
        line(r.topRight(), r.bottomRight());
}

void Label::print(PrintContext& ctx, QPointF origin, double bandWidth)
{
    // The event edits a copy; caption keeps its designed text.
    QString text = caption;
    if (onPrint)
        onPrint(*this, text);
    printText(ctx, origin, bandWidth, text);
}

namespace {

    // The width a line of text takes when drawn at any resolution: its
    // advance, widened where glyphs reach past it, and a pixel for the
    // antialiased edge of the ink.
    double DrawnWidth(const QFont& font, const QString& text)
    {
        const QFontMetricsF fm(font);
        const QRectF ink = fm.tightBoundingRect(text);
        // Example: advance 50, ink from -1 to 52 gives max(50, 52) - min(0, -1) + 1 = 54.
        return std::max(fm.horizontalAdvance(text), ink.right()) - std::min(0.0, ink.left()) + 1;
    }

} // namespace

Label::TextPlace Label::placeText(
    const Report& report, double bandWidth, const QString& text, bool mayGrow) const
{
    TextPlace place;
    place.font = effectiveFont(report);
    double x = left;
    double w = width;
    // Example: left 10, width 64, right aligned, advance 40: x becomes 34, keeping the right edge
    // at 74.
    if (autoSize && !wordWrap) {
        QFontMetricsF fm(place.font);
        w = fm.horizontalAdvance(text);
        // The aligned edge stays where it was designed.
        if (alignment & Qt::AlignRight)
            x = left + width - w;
        else if (alignment & Qt::AlignHCenter)
            x = left + (width - w) / 2;
    }
    // Overrides the designed x; band width 600, width 40, centred gives x 280.
    if (alignToBand) {
        if (alignment & Qt::AlignRight)
            x = bandWidth - w;
        else if (alignment & Qt::AlignHCenter)
            x = (bandWidth - w) / 2;
        else
            x = 0;
    }
    place.box = QRectF(x, top, w, height);
    place.rect = place.box;
    const bool right = alignment & Qt::AlignRight;
    const bool centre = !right && (alignment & Qt::AlignHCenter);
    // Without fitting, the layout box is the box itself; only the ink extent is worked out.
    if (!fitText || autoSize || wordWrap || text.trimmed().isEmpty()) {
        const double drawn = DrawnWidth(place.font, text);
        place.inkLeft = right ? x + w - drawn : centre ? x + (w - drawn) / 2 : x;
        place.inkRight = place.inkLeft + drawn;
        return place;
    }

    // How far the text may reach on its open side: a blank short of the box,
    // or of the text beside it where that leaves more room.
    const double clear = QFontMetricsF(place.font).horizontalAdvance(QLatin1Char(' '));
    // The blank stays clear on the open side: left for right-aligned text, right for left-aligned,
    // both for centred.
    double from = x + (right || centre ? clear : 0);
    double to = x + w - (right ? 0 : clear);
    // The neighbour is measured without growing, so two labels naming each other cannot recurse,
    // and its caption is measured rather than its print event's text.
    if (mayGrow && beside && beside->enabled && !centre) {
        const TextPlace next = beside->placeText(report, bandWidth, beside->caption, false);
        if (!beside->caption.trimmed().isEmpty()) {
            // Room is borrowed only when the neighbour's ink lies on the open side.
            if (right && next.inkRight <= x + w)
                from = std::min(from, next.inkRight + clear);
            else if (!right && next.inkLeft >= x)
                to = std::max(to, next.inkLeft - clear);
        }
    }
    // Smaller type a pixel at a time; the floor only ends the loop, since a
    // text cut short reads as another text.
    double drawn = DrawnWidth(place.font, text);
    const QFont designed = place.font;
    // Example: room 60, text 70 wide at 12 pixels; 11 gives 64, 10 gives 58, so 10 is kept. A font
    // sized in points has pixelSize -1 and is not shrunk.
    while (drawn > to - from && place.font.pixelSize() > 1) {
        place.font.setPixelSize(place.font.pixelSize() - 1);
        drawn = DrawnWidth(place.font, text);
    }
    // The layout box holds the whole text, its aligned edge where designed.
    if (right) {
        // setLeft keeps the right edge, so the box grows leftward.
        place.rect.setLeft(std::min(x, x + w - drawn));
    } else if (centre) {
        place.rect.setLeft(std::min(x, x + (w - drawn) / 2));
        place.rect.setWidth(std::max(w, drawn));
    } else {
        place.rect.setWidth(std::max(w, drawn));
    }
    // Smaller type stands on the designed baseline.
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    // Example: designed ascent 11, shrunk ascent 9: the top moves down 2 so the baselines match.
    if (place.font != designed && (!vertical || (vertical & Qt::AlignTop)))
        place.rect.setTop(top + QFontMetricsF(designed).ascent() - QFontMetricsF(place.font).ascent());
    place.inkLeft = right ? x + w - drawn : centre ? x + (w - drawn) / 2 : x;
    place.inkRight = place.inkLeft + drawn;
    return place;
}

void Label::printText(PrintContext& ctx, QPointF origin, double bandWidth, QString text)
{
    const TextPlace place = placeText(ctx.report, bandWidth, text, true);
    // Background and frame keep the designed box.
    printBackgroundAndFrame(ctx, place.box.translated(origin));
    PageItem t;
    t.kind = PageItem::Text;
    t.name = name;
    t.rect = place.rect.translated(origin);
    t.text = text;
    t.font = place.font;
    Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    // No vertical flag means top alignment, as placeText assumes for the baseline shift.
    t.flags = int(alignment & Qt::AlignHorizontal_Mask) | int(vertical ? vertical : Qt::AlignTop)
        | (wordWrap ? Qt::TextWordWrap : 0);
    t.color = textColor;
    ctx.page.items.push_back(t);
}

void SysData::print(PrintContext& ctx, QPointF origin, double bandWidth)
{
    // Example: prefix "Page " on page 3 gives "Page 3" before the print event.
    QString value = text + QString::number(ctx.pageNumber);
    if (onPrint)
        onPrint(*this, value);
    printText(ctx, origin, bandWidth, value);
}

void Shape::print(PrintContext& ctx, QPointF origin, double)
{
    const QRectF r(origin.x() + left, origin.y() + top, width, height);
    PageItem item;
    item.name = name;
    item.color = penColor;
    item.penWidth = penWidth;
    // Lines run through the box's centre; only the rectangle is filled.
    switch (form) {
    case Form::Rectangle:
        item.kind = PageItem::Rect;
        item.rect = r;
        item.fill = brushColor;
        break;
    case Form::HorizontalLine:
        item.kind = PageItem::Line;
        item.rect = QRectF(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
        break;
    case Form::VerticalLine:
        item.kind = PageItem::Line;
        item.rect = QRectF(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        break;
    }
    ctx.page.items.push_back(item);
}

void Image::setPicture(const QImage& image)
{
    // A deep copy; autoSize resizes only for a non-null picture.
    picture = image.copy();
    if (autoSize && !picture.isNull()) {
        width = picture.width();
        height = picture.height();
    }
}

void Image::print(PrintContext& ctx, QPointF origin, double)
{
    const QRectF box(origin.x() + left, origin.y() + top, width, height);
    printBackgroundAndFrame(ctx, box);
    if (picture.isNull())
        return;
    QRectF r = box;
    // Unstretched, the picture keeps its size at the box's top left or centre, and may reach past
    // the box.
    if (!stretch) {
        r.setSize(picture.size());
        if (center)
            r.moveCenter(box.center());
    }
    PageItem item;
    item.kind = PageItem::Image;
    item.name = name;
    item.rect = r;
    item.image = picture;
    ctx.page.items.push_back(item);
}

void Memo::print(PrintContext& ctx, QPointF origin, double)
{
    const QRectF r(origin.x() + left, origin.y() + top, width, height);
    printBackgroundAndFrame(ctx, r);
    PageItem t;
    t.kind = PageItem::Text;
    t.name = name;
    t.rect = r;
    t.text = lines.join(QLatin1Char('\n'));
    t.font = effectiveFont(ctx.report);
    // Memo text always aligns to the top, its lines joined by newlines.
    t.flags = int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0);
    t.color = textColor;
    ctx.page.items.push_back(t);
}

} // namespace rk
