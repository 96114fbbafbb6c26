// The base of the fixed dialogs: where they stand, when their show work runs,
// and what Enter and Esc do to the dialog itself.
#include "GuiTestMain.h"
#include "platform/FixedDialog.h"
#include "platform/UiFont.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

using namespace km;

namespace {

// Records each call of the two show hooks, counting them and appending "first" or "shown" to
// order, so a test can see how often and in what order FixedDialog runs them.
class Probe : public FixedDialog {
public:
    // The defaults give a screen-centred dialog with standard keys; the base gets no parent, the
    // object name "Probe" and the caption that namesAndCaption checks.
    explicit Probe(
        DialogPlacement placement = DialogPlacement::CentreOfScreen, DialogKeys keys = DialogKeys::Standard)
        : FixedDialog(nullptr, "Probe", QStringLiteral("Probe caption"), Qt::Dialog, placement, keys)
    {
        // A fixed 200 by 100 size makes rect().center() a known (99, 49), because QRect's right
        // edge is left + width - 1, so the centring comparisons do not depend on layout.
        setFixedSize(200, 100);
    }
    int firstShows = 0;
    int shows = 0;
    QStringList order;

protected:
    void FirstShow() override
    {
        ++firstShows;
        order << QStringLiteral("first");
    }
    void Shown() override
    {
        ++shows;
        order << QStringLiteral("shown");
    }
};

// Where a window's top-left corner goes to stand centred on the screen.
QPoint CentredPos(const QWidget& w)
{
    // Subtracts the window's own centre from the screen's: on an available area centred at (960,
    // 520), the 200 by 100 probe goes to (861, 471).
    return QGuiApplication::primaryScreen()->availableGeometry().center() - w.rect().center();
}

} // namespace

class TestFixedDialog : public QObject {
    Q_OBJECT
private slots:
    void namesAndCaption()
    {
        Probe d;
        QCOMPARE(d.objectName(), QStringLiteral("Probe"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Probe caption"));
    }

    void firstShowOnceShownEveryTime()
    {
        Probe d;
        // Show, hide, show: the order list proves FirstShow runs before Shown on the first show
        // and is not run again.
        d.show();
        d.hide();
        d.show();
        QCOMPARE(d.firstShows, 1);
        QCOMPARE(d.shows, 2);
        QCOMPARE(d.order, QStringList({ "first", "shown", "shown" }));
    }

    void spontaneousShowKeepsPlaceAndRunsNothing()
    {
        Probe d;
        d.show();
        d.hide();
        d.move(5, 5);
        // What the window system sends when a minimised window comes back.
        QShowEvent restored;
        // Marking the event spontaneous makes it look like one from the window system, the kind a
        // restore from minimised sends.
        QSpontaneKeyEvent::setSpontaneous(&restored);
        QCoreApplication::instance()->notify(&d, &restored); // sendEvent would clear the flag
        // The dialog neither re-centres from (5, 5) nor calls Shown again, so shows keeps the 1
        // from the first show.
        QCOMPARE(d.pos(), QPoint(5, 5));
        QCOMPARE(d.shows, 1);
    }

    void centredOnTheScreenAtEveryShow()
    {
        Probe d;
        d.show();
        QCOMPARE(d.pos(), CentredPos(d));
        d.hide();
        // Moving the dialog away before the second show proves the placement is redone on every
        // show rather than kept from the first.
        d.move(3, 3);
        d.show();
        QCOMPARE(d.pos(), CentredPos(d));
    }

    void centredOverTheMainWindow()
    {
        QMainWindow main;
        main.setGeometry(10, 20, 400, 300);
        main.show();
        Probe d(DialogPlacement::CentreOverMainWindow);
        d.show();
        // The dialog's centre meets the centre of the main window's frame, title bar included.
        QCOMPARE(d.pos(), main.frameGeometry().center() - d.rect().center());
        main.hide();
        d.hide();
        d.show(); // no main window to stand over: the screen
        QCOMPARE(d.pos(), CentredPos(d));
    }

    void keysReachingTheDialog_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes"); // Esc cancels under QDialog's rules
        QTest::addColumn<bool>("pressesDefault"); // Enter presses the default button
        QTest::newRow("standard Esc") << int(DialogKeys::Standard) << int(Qt::Key_Escape) << true << false;
        QTest::newRow("standard Enter") << int(DialogKeys::Standard) << int(Qt::Key_Return) << false << true;
        QTest::newRow("no Esc: Esc") << int(DialogKeys::EscInert) << int(Qt::Key_Escape) << false << false;
        QTest::newRow("no Esc: Enter") << int(DialogKeys::EscInert) << int(Qt::Key_Enter) << false << true;
        QTest::newRow("neither: Esc")
            << int(DialogKeys::EnterEscInert) << int(Qt::Key_Escape) << false << false;
        QTest::newRow("neither: Return")
            << int(DialogKeys::EnterEscInert) << int(Qt::Key_Return) << false << false;
        QTest::newRow("neither: Enter")
            << int(DialogKeys::EnterEscInert) << int(Qt::Key_Enter) << false << false;
    }

    void keysReachingTheDialog()
    {
        QFETCH(int, keys);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(bool, pressesDefault);
        Probe d(DialogPlacement::CentreOfScreen, static_cast<DialogKeys>(keys));
        auto* ok = new QPushButton(QStringLiteral("OK"), &d);
        ok->setDefault(true);
        // Without focus the button cannot take the key itself, so a click can only come through
        // the dialog's default-button handling.
        ok->setFocusPolicy(Qt::NoFocus);
        int pressed = 0;
        connect(ok, &QPushButton::clicked, &d, [&pressed] { ++pressed; });
        d.show();
        // The key is sent only once the window is exposed, so it reaches a shown dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTest::keyClick(
            &d, static_cast<Qt::Key>(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(d.isVisible(), !closes);
        QCOMPARE(pressed, pressesDefault ? 1 : 0);
    }

    void uiFontIsOneFaceListAtTheSize()
    {
        // UiFont puts "Segoe UI" first and the faces of ArialWidthFaces after it, at the point
        // size asked for.
        const QFont f = UiFont(8.5);
        QCOMPARE(f.pointSizeF(), 8.5);
        QCOMPARE(f.families().value(0), QStringLiteral("Segoe UI"));
        QCOMPARE(f.families().mid(1), ArialWidthFaces());
    }
};

KM_GUI_TEST_MAIN(TestFixedDialog)
#include "tst_fixeddialog.moc"
