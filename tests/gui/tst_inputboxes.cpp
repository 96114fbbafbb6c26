// The real input boxes are wide enough for their titles and their texts, and
// never wider than the screen. A title that gives the reason for the question
// is shown inside the box too: window managers cut titles short or, for a
// dialog attached to its window, draw none.
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "common/Globals.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/TMainForm.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLabel>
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
    void boxShowsItsWholeTitleAndText_data();
    void boxShowsItsWholeTitleAndText();
};

void TestInputBoxes::initTestCase()
{
    km::SetUiBackend(nullptr); // the real boxes
}

void TestInputBoxes::boxShowsItsWholeTitleAndText_data()
{
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // what the box says above its entry field
    QTest::newRow("creditor name") << CreditorCheck({}, {})
                                   << QStringLiteral("The Creditor Name can not be blank")
                                   << QStringLiteral("The Creditor Name can not be blank\n"
                                                     "Please enter a Creditor Name.");
    QTest::newRow("balance") << CreditorCheck(QStringLiteral("Visa"), {})
                             << QStringLiteral("The Balance must be greater than $0.00.")
                             << QStringLiteral("The Balance must be greater than $0.00.\n"
                                               "Please enter a new balance.");
    QTest::newRow("payment") << CreditorCheck(QStringLiteral("Visa"), QStringLiteral("500.00"))
                             << QStringLiteral("The Payment must be greater than $0.00.")
                             << QStringLiteral("The Payment must be greater than $0.00.\n"
                                               "Please enter a new Payment.");
    QTest::newRow("pledge money") << Ask([] {
        int amount = 100;
        km::TMainForm::AskPledgeMoney(amount);
    }) << QStringLiteral("New Pledge Money")
                                  << QStringLiteral("Enter Pledge Money Amount");
    const QString wide
        = QStringLiteral("A reason far longer than any screen is wide ").repeated(20).trimmed();
    const QString prompt = QStringLiteral("Please enter a value.");
    QTest::newRow("title wider than the screen") << Ask([wide, prompt] {
        QString value;
        km::InputQuery(wide, prompt, value);
    }) << wide << prompt;
    QTest::newRow("reason wider than the screen") << Ask([wide, prompt] {
        QString value;
        km::InputQuery(wide, prompt, value, nullptr, km::InputTitle::AlsoInBox);
    }) << wide << wide + QLatin1Char('\n') + prompt;
}

void TestInputBoxes::boxShowsItsWholeTitleAndText()
{
    QFETCH(Ask, ask);
    QFETCH(QString, title);
    QFETCH(QString, text);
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

        // The text, every line of it whole: on one line each, or wrapped
        // when a line is wider than the screen.
        auto* label = box->findChild<QLabel*>();
        QVERIFY(label);
        QCOMPARE(label->text(), text);
        QVERIFY(box->rect().contains(label->geometry()));
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            QVERIFY(label->height() >= label->heightForWidth(label->width()));
            return;
        }
        const QFontMetrics face(label->font());
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            QVERIFY2(face.horizontalAdvance(line) <= room.width(),
                qPrintable(QStringLiteral("\"%1\" in %2 px").arg(line).arg(room.width())));
        }
        QVERIFY(room.height() >= face.height() * int(text.count(QLatin1Char('\n')) + 1));
    });
    ask();
    QVERIFY(seen);
}

KM_GUI_TEST_MAIN(TestInputBoxes)
#include "tst_inputboxes.moc"
