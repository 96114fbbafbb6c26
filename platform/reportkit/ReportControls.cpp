#include "platform/reportkit/ReportControls.h"

#include "platform/reportkit/Report.h"

#include <QFontMetricsF>

namespace rk {

QFont Control::effectiveFont(const Report& report) const
{
    return font ? *font : report.font;
}

void Control::printBackgroundAndFrame(PrintContext& ctx, const QRectF& r)
{
    if (!transparent) {
        PageItem bg;
        bg.kind = PageItem::Rect;
        bg.name = name;
        bg.rect = r;
        bg.fill = color;
        ctx.page.items.push_back(bg);
    }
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
    QString text = caption;
    if (onPrint)
        onPrint(*this, text);
    printText(ctx, origin, bandWidth, text);
}

void Label::printText(PrintContext& ctx, QPointF origin, double bandWidth, QString text)
{
    const QFont f = effectiveFont(ctx.report);
    double x = left;
    double w = width;
    if (autoSize && !wordWrap) {
        QFontMetricsF fm(f);
        w = fm.horizontalAdvance(text);
        // The aligned edge stays where it was designed.
        if (alignment & Qt::AlignRight)
            x = left + width - w;
        else if (alignment & Qt::AlignHCenter)
            x = left + (width - w) / 2;
    }
    if (alignToBand) {
        if (alignment & Qt::AlignRight)
            x = bandWidth - w;
        else if (alignment & Qt::AlignHCenter)
            x = (bandWidth - w) / 2;
        else
            x = 0;
    }
    const QRectF r(origin.x() + x, origin.y() + top, w, height);
    printBackgroundAndFrame(ctx, r);
    PageItem t;
    t.kind = PageItem::Text;
    t.name = name;
    t.rect = r;
    t.text = text;
    t.font = f;
    Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    t.flags = int(alignment & Qt::AlignHorizontal_Mask) | int(vertical ? vertical : Qt::AlignTop)
        | (wordWrap ? Qt::TextWordWrap : 0);
    t.color = textColor;
    ctx.page.items.push_back(t);
}

void SysData::print(PrintContext& ctx, QPointF origin, double bandWidth)
{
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
    t.flags = int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0);
    t.color = textColor;
    ctx.page.items.push_back(t);
}

} // namespace rk
