/*
 * A proxy style whose standard icons defer their lookup. standardIcon wraps a PendingIcon (the
 * base style, which icon, the asking widget) in a LazyIconEngine, and the first paint, size,
 * pixmap or name request asks the base style and caches the answer. A copy of the QIcon clones the
 * engine, and each clone shares the same PendingIcon through a shared_ptr, so the lookup runs once
 * for all of them. styleHint switches off the combo box pop-up hint and passes every other hint to
 * the base style.
 */
#include "platform/LazyIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace km {

namespace {

    // What the style would have answered, asked for once and shared by copies.
    struct PendingIcon {
        // QPointer goes null if the style is destroyed, and get then answers an empty QIcon
        // instead of calling it.
        QPointer<QStyle> style;
        QStyle::StandardPixmap which;
        // A widget gone by the time of the lookup gives nullptr, and the style answers without
        // one.
        QPointer<const QWidget> widget;
        // Empty until the first get; a null icon from the style is cached too, so it is not asked
        // again.
        std::optional<QIcon> icon;

        const QIcon& get()
        {
            if (!icon)
                icon = style ? style->standardIcon(which, nullptr, widget.data()) : QIcon();
            return *icon;
        }
    };

    class LazyIconEngine : public QIconEngine {
    public:
        explicit LazyIconEngine(std::shared_ptr<PendingIcon> pending)
            : m_pending(std::move(pending))
        {
        }

        void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
        {
            // The real icon is drawn centred in rect, in the mode and state asked for.
            icon().paint(painter, rect, Qt::AlignCenter, mode, state);
        }
        QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
        {
            return icon().actualSize(size, mode, state);
        }
        QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
        {
            // Scale 1.0 gives a pixmap of exactly size device pixels.
            return icon().pixmap(size, 1.0, mode, state);
        }
        QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
        {
            // QIcon asks its engine for size x scale device pixels: hand that back.
            return scale > 0 ? icon().pixmap(size / scale, scale, mode, state) : pixmap(size, mode, state);
        }
        QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
        {
            return icon().availableSizes(mode, state);
        }
        QString iconName() override { return icon().name(); }
        bool isNull() override { return icon().isNull(); }
        QString key() const override { return QStringLiteral("KmLazyIconEngine"); }
        // The clone shares m_pending, so its copy of the icon is not looked up again.
        QIconEngine* clone() const override { return new LazyIconEngine(m_pending); }

    private:
        const QIcon& icon() { return m_pending->get(); }

        std::shared_ptr<PendingIcon> m_pending;
    };

} // namespace

LazyIconStyle::LazyIconStyle() = default; // the platform's own style beneath

QIcon LazyIconStyle::standardIcon(
    StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const
{
    // An option cannot be kept for later; such a caller gets the icon now.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    auto pending = std::make_shared<PendingIcon>();
    // The base style, not this proxy, answers later, so the deferred lookup cannot come back here
    // and make another lazy icon.
    pending->style = baseStyle();
    pending->which = standardIcon;
    pending->widget = widget;
    // QIcon takes ownership of the engine.
    return QIcon(new LazyIconEngine(std::move(pending)));
}

int LazyIconStyle::styleHint(
    StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const
{
    // With this hint 0 a list that cannot be typed into drops down below its box.
    if (hint == SH_ComboBox_Popup)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void UseLazyIconStyle()
{
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new LazyIconStyle);
}

} // namespace km
