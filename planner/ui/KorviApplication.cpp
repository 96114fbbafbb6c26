/*
 * Constructs the QApplication first, then applies title, style and UI font, so windows made
 * afterwards start with them.
 */
#include "planner/ui/KorviApplication.h"

#include "planner/ui/AppTitle.h"
#include "platform/LazyIconStyle.h"
#include "platform/UiFont.h"

namespace km {

KorviApplication::KorviApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    SetApplicationTitle();
    UseLazyIconStyle();
    UseUiFontForApplication();
}

} // namespace km
