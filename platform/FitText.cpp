#include "platform/FitText.h"

#include "platform/UiFont.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace km {

namespace {
    QString WithoutMnemonic(QString text)
    {
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text;
    }

    // Half a point at a time, not below minPointSize, until fits(font);
    // true when the font changed.
    template <typename Fits> bool ShrinkUntil(QFont& font, const Fits& fits, double minPointSize)
    {
        bool changed = false;
        while (!fits(font) && font.pointSizeF() - 0.5 >= minPointSize) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            changed = true;
        }
        return changed;
    }

    bool ShrinkUntilFits(QFont& font, const QString& text, int room, double minPointSize)
    {
        return ShrinkUntil(
            font, [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= room; },
            minPointSize);
    }

    // The pixels a text takes when drawn from a whole-pixel origin on
    // device, relative to that origin on the baseline: its advance across,
    // widened where glyphs such as W reach past it, and its ink up and down.
    QRect TextBox(const QFont& font, const QString& text, const QPaintDevice* device)
    {
        const QFontMetricsF fm(font, device);
        const QRectF ink = fm.tightBoundingRect(text);
        return QRectF(QPointF(qMin(0.0, ink.left()), ink.top()),
            QPointF(qMax(fm.horizontalAdvance(text), ink.right()), ink.bottom()))
            .toAlignedRect();
    }
} // namespace

void ShrinkFontToFit(QWidget* widget, const QString& text, int room, double minPointSize)
{
    const QString shown = WithoutMnemonic(text);
    QFont font = widget->font();
    if (font.pointSizeF() <= 0) // pixel-sized font: leave it alone
        return;
    bool changed = false;
    if (QFontMetrics(font).horizontalAdvance(shown) > room) {
        // First a narrower face at the same size (the Arial-metric one),
        // so the caption keeps its size where that is enough.
        QFont narrow = font;
        narrow.setFamilies(ArialWidthFaces());
        const QFontInfo info(narrow);
        if (info.family() != QFontInfo(font).family()
            && QFontMetrics(narrow).horizontalAdvance(shown) < QFontMetrics(font).horizontalAdvance(shown)) {
            font = narrow;
            changed = true;
        }
    }
    changed |= ShrinkUntilFits(font, shown, room, minPointSize);
    if (changed)
        widget->setFont(font);
}

void FitButtonCaption(QPushButton* button)
{
    const QStyle* style = button->style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    ShrinkFontToFit(button, button->text(), button->width() - 2 * (frame + margin));
}

void FitLabelText(QLabel* label)
{
    const QMargins m = label->contentsMargins();
    ShrinkFontToFit(label, label->text(), label->width() - m.left() - m.right() - 2 * label->margin() - 2);
}

QRect KFitLabel::textRoom() const
{
    // Where QLabel puts the text: inside the margin, and a framed label
    // without an indent of its own is indented by half an x on its aligned side.
    QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    if (indent < 0 && frameWidth() > 0)
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (indent > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
        if (align & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        if (align & Qt::AlignRight)
            r.setRight(r.right() - indent);
    }
    return r;
}

QRect KFitLabel::inkRoom() const
{
    // Ink against the frame reads as cut: a pixel is kept clear of it. The
    // frame is where QFrame draws it, which contents margins set after the
    // frame style may have moved in from the edge.
    const int clear = frameWidth() > 0 ? frameWidth() + 1 : 0;
    return textRoom() & frameRect().adjusted(clear, clear, -clear, -clear);
}

QFont KFitLabel::shownFont() const
{
    QFont f = font();
    if (f.pointSizeF() <= 0)
        return f; // pixel-sized font: leave it alone
    // Measured on this widget, at its screen's resolution, ink and all. The
    // floor only ends the loop: a text cut short reads as another text.
    const QString shown = text();
    const QSize room = inkRoom().size();
    ShrinkUntil(
        f,
        [&](const QFont& g) {
            const QRect box = TextBox(g, shown, this);
            return box.width() <= room.width() && box.height() <= room.height();
        },
        1.0);
    return f;
}

void KFitLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    drawFrame(&p);
    const QString shown = text();
    if (shown.isEmpty())
        return;
    const QFont f = shownFont();
    const QFontMetricsF fm(f, this);
    const QRect box = TextBox(f, shown, this);
    const QRect room = inkRoom();
    // The text's box is aligned in the room, so its ink lies where it was
    // measured; the line is centred as QLabel centres it, and moved only as
    // far as its ink needs.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    int x = room.left() - box.left();
    if (align & Qt::AlignRight)
        x = room.right() - box.right();
    else if (align & Qt::AlignHCenter)
        x += (room.width() - box.width()) / 2;
    const QRectF line = textRoom();
    int y = qRound(line.top() + (line.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent());
    y = qMax(qMin(y, room.bottom() - box.bottom()), room.top() - box.top());
    p.setFont(f);
    p.setPen(palette().color(foregroundRole()));
    p.setClipRect(room); // a text too wide even at the floor stays off the frame
    p.drawText(QPoint(x, y), shown);
}

} // namespace km
