// The application's style, handing out its standard icons unread.
#pragma once

#include <QProxyStyle>

namespace km {

/// The platform's style, except that a standard icon is read from its files
/// only when it is first drawn or measured. Reading the first one makes Qt
/// look through the icon-engine plugins and load every image-format plugin;
/// the menu bar asks for its overflow button's icon (which our fixed main
/// window never shows) and the creditor dialog for its buttons' while the
/// main window is being built, so at start-up that cost bought nothing.
class LazyIconStyle : public QProxyStyle {
public:
    LazyIconStyle();

    QIcon standardIcon(
        StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const override;
};

/// Makes LazyIconStyle the application's style; call after QApplication is
/// made and before the first window.
void UseLazyIconStyle();

} // namespace km
