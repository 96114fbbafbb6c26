/*
 * Sets the application name that message boxes take as caption.
 */
#include "planner/ui/AppTitle.h"

#include <QGuiApplication>

namespace km {

void SetApplicationTitle()
{
    QGuiApplication::setApplicationName(QStringLiteral("Korvi Mavren"));
}

} // namespace km
