// Window titles as the X11 window manager sees them: exactly the captions the
// windows set, with nothing appended by Qt.
#include "GuiTestMain.h"
#include "MainFormFixture.h"
#include "planner/ui/TCreditorInfo.h"

#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>
#include <memory>

using kmtest::MainFormFixture;

namespace {

// The window's _NET_WM_NAME as stored on the X server.
QString WmName(QWidget* w)
{
    // Off X11 there is no native interface, so a marker string comes back and the comparison fails
    // visibly.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return QStringLiteral("<not on X11>");
    xcb_connection_t* c = x11->connection();
    const QByteArray atomName("_NET_WM_NAME");
    // The XCB reply is malloc-allocated and is freed with std::free when the pointer goes out of
    // scope.
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, atomName.size(), atomName.constData()), nullptr),
        &std::free);
    if (!atom)
        return QStringLiteral("<no atom>");
    // Reads without deleting, from offset 0 and up to 1024 32-bit units, that is 4096 bytes of
    // title, of any type.
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> prop(
        xcb_get_property_reply(c,
            xcb_get_property(
                c, 0, static_cast<xcb_window_t>(w->winId()), atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr),
        &std::free);
    if (!prop)
        return QStringLiteral("<no property>");
    // The raw property bytes are decoded as UTF-8 using the length the reply gives.
    return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(prop.get())),
        xcb_get_property_value_length(prop.get()));
}

} // namespace

class TestX11Titles : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void titlesReadAsTheCaptions_data();
    void titlesReadAsTheCaptions();
};

void TestX11Titles::initTestCase()
{
    // Every test here reads X server properties, so the whole case is skipped on any other
    // platform.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the xcb platform (run under xvfb-run with QT_QPA_PLATFORM=xcb)");
}

using MakeWindow = std::function<std::unique_ptr<QWidget>()>;
// Registers the factory type so a QTest data column can carry it.
Q_DECLARE_METATYPE(MakeWindow)

void TestX11Titles::titlesReadAsTheCaptions_data()
{
    QTest::addColumn<MakeWindow>("make");
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << MakeWindow([] { return std::make_unique<km::TMainForm>(); })
                                 << QStringLiteral("Korvi Mavren - Main Screen");
    QTest::newRow("creditor dialog") << MakeWindow([] { return std::make_unique<km::TCreditorInfo>(); })
                                     << QStringLiteral("Add Creditor Information");
}

void TestX11Titles::titlesReadAsTheCaptions()
{
    QFETCH(MakeWindow, make);
    QFETCH(QString, title);
    // Set up before the window is made, because the main window needs the fixture's scratch
    // folder.
    MainFormFixture f; // a scratch program folder for the main window
    std::unique_ptr<QWidget> w = make();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QCOMPARE(w->windowTitle(), title);
    // The window manager's property can lag behind the local windowTitle, so the comparison is
    // retried until it matches or times out.
    QTRY_COMPARE(WmName(w.get()), title);
}

KM_GUI_TEST_MAIN(TestX11Titles)
#include "tst_x11_titles.moc"
