// The application's style, handing out its standard icons unread and
// keeping every drop-down list to the rows its window asks for.
#pragma once

#include <QProxyStyle>

namespace km {

/// The platform's style, except that a standard icon is read from its files
/// only when it is first drawn or measured. Reading the first one makes Qt
/// look through the icon-engine plugins and load every image-format plugin;
/// the menu bar asks for its overflow button's icon (which our fixed main
/// window never shows) and the creditor dialog for its buttons' while the
/// main window is being built, so at start-up that cost bought nothing.
///
/// A list that cannot be typed into also drops down below its box, showing
/// at most its maxVisibleItems() rows with a scroll bar: the pop-up some
/// styles use instead ignores that limit and grows to the screen's height.
class LazyIconStyle : public QProxyStyle {
public:
    LazyIconStyle();

    QIcon standardIcon(
        StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
        QStyleHintReturn* returnData = nullptr) const override;
};

/// Makes LazyIconStyle the application's style; call after QApplication is
/// made and before the first window.
void UseLazyIconStyle();

} // namespace km
