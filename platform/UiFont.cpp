#include "platform/UiFont.h"

#include <QApplication>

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

void UseUiFontForApplication()
{
    // Set on the application rather than per window: menus, message boxes
    // and Qt's own dialogs are windows of their own and inherit from nobody.
    QApplication::setFont(UiFont(UiDialogPointSize));
}

} // namespace km
