// Start-up cost of the main window: what it loads before its first paint,
// and that the icons it leaves unread are the style's own when drawn.
#include "GuiTestMain.h"
#include "MainFormFixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QSet>
#include <QStyle>
#include <QWidget>

#include <memory>

namespace {

// The shared objects mapped into this process that match what.
QStringList Mapped(const QString& what)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return { QStringLiteral("cannot read /proc/self/maps") };
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.contains(what) && !found.contains(path))
            found << path;
    }
    return found;
}

// Which widgets have had a paint event.
struct PaintSeen : QObject {
    QSet<QString> seen;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            seen.insert(watched->objectName());
        return false;
    }
};

QImage Drawn(const QIcon& icon, int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    icon.paint(&p, img.rect());
    return img;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // First: it looks at what this process has loaded so far.
    void mainWindowLoadsNoImagePlugins();
    void iconsAreTheStylesWhenUsed_data();
    void iconsAreTheStylesWhenUsed();
    void iconOutlivesTheWidgetThatAskedForIt();
    void applicationIsTitled();
};

void TestStartup::mainWindowLoadsNoImagePlugins()
{
    {
        kmtest::MainFormFixture fx; // the main window and its creditor dialog
        PaintSeen painted;
        for (QWidget* w : fx.form->findChildren<QWidget*>())
            w->installEventFilter(&painted);
        fx.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(fx.form.get()));
        QTRY_VERIFY(painted.seen.contains(QStringLiteral("MainMenu")));
        QVERIFY(painted.seen.contains(QStringLiteral("sgridCreditorInfo")));
    }
    // The image-format plugins (the SVG one brings in Qt SVG) and the icon
    // engines load only when a picture is first read from a file.
    for (const char* what : { "/imageformats/", "/iconengines/", "libQt6Svg" })
        QVERIFY2(Mapped(QLatin1String(what)).isEmpty(), qPrintable(Mapped(QLatin1String(what)).join(u' ')));
}

void TestStartup::iconsAreTheStylesWhenUsed_data()
{
    QTest::addColumn<int>("which");
    // The standard icons the program's windows ask for.
    QTest::newRow("menu bar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton);
    QTest::newRow("OK") << int(QStyle::SP_DialogOkButton);
    QTest::newRow("Cancel") << int(QStyle::SP_DialogCancelButton);
    QTest::newRow("arrow left") << int(QStyle::SP_ArrowLeft);
    QTest::newRow("arrow right") << int(QStyle::SP_ArrowRight);
    QTest::newRow("arrow back") << int(QStyle::SP_ArrowBack);
    QTest::newRow("computer") << int(QStyle::SP_ComputerIcon);
}

void TestStartup::iconsAreTheStylesWhenUsed()
{
    QFETCH(int, which);
    const auto sp = static_cast<QStyle::StandardPixmap>(which);
    auto* lazy = dynamic_cast<QProxyStyle*>(QApplication::style());
    QVERIFY(lazy);
    const QIcon shown = lazy->standardIcon(sp);
    const QIcon direct = lazy->baseStyle()->standardIcon(sp);
    QVERIFY(!direct.isNull());
    QCOMPARE(shown.isNull(), direct.isNull());
    QCOMPARE(shown.availableSizes(), direct.availableSizes());
    for (int size : { 16, 24, 32 }) {
        QCOMPARE(shown.actualSize(QSize(size, size)), direct.actualSize(QSize(size, size)));
        QCOMPARE(shown.pixmap(size).toImage(), direct.pixmap(size).toImage());
        QCOMPARE(
            shown.pixmap(size, QIcon::Disabled).toImage(), direct.pixmap(size, QIcon::Disabled).toImage());
        QCOMPARE(Drawn(shown, size), Drawn(direct, size));
    }
    // A copy (a button keeps one) shows the same.
    const QIcon copy = shown;
    QCOMPARE(copy.pixmap(16).toImage(), direct.pixmap(16).toImage());
}

void TestStartup::iconOutlivesTheWidgetThatAskedForIt()
{
    auto asker = std::make_unique<QWidget>();
    const QIcon icon = asker->style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, asker.get());
    asker.reset();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.pixmap(16).toImage(),
        QApplication::style()->standardIcon(QStyle::SP_DialogOkButton).pixmap(16).toImage());
}

KM_GUI_TEST_MAIN(TestStartup)
// Boxes without a caption of their own, and the desktop's task list, show it.
void TestStartup::applicationIsTitled()
{
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Korvi Mavren"));
}

#include "tst_startup.moc"
