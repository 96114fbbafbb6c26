/*
 * Paints the 32 by 32 picture: a transparent image holding an antialiased rounded green square
 * with a darker green outline, and a bold white letter centred over it.
 */
#include "reports/ProductIcon.h"

#include <QFont>
#include <QPainter>

namespace km::reports {

QImage ProductIcon()
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 64, 0), 1.5));
    p.setBrush(QColor(0, 128, 64));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 5, 5);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("K"));
    return img;
}

} // namespace km::reports
