// The real input boxes are wide enough for their titles, which carry the
// reason for the question, and never wider than the screen.
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TMainForm.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

using kmtest::WaitActive;
using kmtest::WhenModalOpens;
using kmtest::WhenShown;

namespace {

// Sets up whatever asks, then makes it ask; the box is up when this returns.
using Ask = std::function<void()>;

// The creditor dialog, open with these texts, pressing OK.
Ask CreditorCheck(QString name, QString balance)
{
    return [name, balance] {
        km::Globals().MinPaymentAllowed = 15;
        km::TCreditorInfo dlg;
        dlg.AddMode = true;
        dlg.setWindowTitle(QStringLiteral("Add Creditor Information"));
        WhenModalOpens([&dlg, name, balance](QWidget*) {
            if (WaitActive(&dlg)) {
                dlg.EditName->setText(name);
                dlg.EditBal->setText(balance);
                QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
            } else {
                QTest::qFail("creditor dialog never became active", __FILE__, __LINE__);
            }
            if (dlg.isVisible())
                dlg.reject();
        });
        dlg.ShowCreditorDialog();
    };
}

} // namespace

Q_DECLARE_METATYPE(Ask)

class TestInputBoxes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void boxShowsItsWholeTitle_data();
    void boxShowsItsWholeTitle();
};

void TestInputBoxes::initTestCase()
{
    km::SetUiBackend(nullptr); // the real boxes
}

void TestInputBoxes::boxShowsItsWholeTitle_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QString>("title");
    QTest::newRow("creditor name") << CreditorCheck({}, {})
                                   << QStringLiteral("The Creditor Name can not be blank");
    QTest::newRow("balance") << CreditorCheck(QStringLiteral("Visa"), {})
                             << QStringLiteral("The Balance must be greater than $0.00.");
    QTest::newRow("payment") << CreditorCheck(QStringLiteral("Visa"), QStringLiteral("500.00"))
                             << QStringLiteral("The Payment must be greater than $0.00.");
    QTest::newRow("pledge money") << Ask([] {
        int amount = 100;
        km::TMainForm::AskPledgeMoney(amount);
    }) << QStringLiteral("New Pledge Money");
    const QString wide
        = QStringLiteral("A reason far longer than any screen is wide ").repeated(20).trimmed();
    QTest::newRow("wider than the screen") << Ask([wide] {
        QString value;
        km::InputQuery(wide, QStringLiteral("Please enter a value."), value);
    }) << wide;
}

void TestInputBoxes::boxShowsItsWholeTitle()
{
    QFETCH(Ask, ask);
    QFETCH(QString, title);
    bool seen = false;
    WhenShown<QInputDialog>([&](QInputDialog* box) {
        seen = true;
        QCOMPARE(box->windowTitle(), title);
        const QRect screen = box->screen()->availableGeometry();
        QVERIFY2(box->frameGeometry().width() <= screen.width(),
            qPrintable(QStringLiteral("box %1 px on a screen of %2 px")
                           .arg(box->frameGeometry().width())
                           .arg(screen.width())));
        // The title at the title bar's font, with room for the icon and a
        // button or two, or the whole screen's width when it cannot fit.
        const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
        const int needed = metrics.horizontalAdvance(title) + 3 * metrics.height();
        const int expected = std::min(needed, screen.width() - 32);
        QVERIFY2(box->width() >= expected,
            qPrintable(QStringLiteral("box %1 px, title needs %2 px").arg(box->width()).arg(needed)));
    });
    ask();
    QVERIFY(seen);
}

KM_GUI_TEST_MAIN(TestInputBoxes)
#include "tst_inputboxes.moc"
