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

    // Half a point at a time, not below minPointSize, until text is at most
    // room pixels wide; true when the font changed.
    bool ShrinkUntilFits(QFont& font, const QString& text, int room, double minPointSize)
    {
        bool changed = false;
        while (QFontMetrics(font).horizontalAdvance(text) > room && font.pointSizeF() - 0.5 >= minPointSize) {
            font.setPointSizeF(font.pointSizeF() - 0.5);
            changed = true;
        }
        return changed;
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
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QFont KFitLabel::shownFont() const
{
    QFont f = font();
    const QString shown = text();
    const int room = textRoom().width();
    if (f.pointSizeF() <= 0)
        return f; // pixel-sized font: leave it alone
    ShrinkUntilFits(f, shown, room, 5.0);
    return f;
}

void KFitLabel::paintEvent(QPaintEvent* event)
{
    const QFont f = shownFont();
    if (f == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(textRoom(), static_cast<int>(alignment()) | Qt::TextSingleLine, text());
}

} // namespace km
