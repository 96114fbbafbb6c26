#include "platform/UiFont.h"

namespace km {

QStringList ArialWidthFaces()
{
    return { QStringLiteral("Liberation Sans"), QStringLiteral("Arial") };
}

QFont UiFont(double pointSize)
{
    QFont f;
    f.setFamilies(QStringList { QStringLiteral("Segoe UI") } + ArialWidthFaces());
    f.setPointSizeF(pointSize);
    return f;
}

} // namespace km
