// The plan screen's three small dialogs: pledge money, payoff strategy and Dial-A-Date.
#include "GuiTestMain.h"
#include "ModalHelpers.h"
#include "planner/ui/TfrmKDialADate.h"
#include "planner/ui/TfrmKPledgeMoney.h"
#include "planner/ui/TfrmKStrategy.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace km;

using kmtest::WhenShown;

// Qt Test class whose private slots are the test cases. Each slot ending in _data supplies the
// rows for the slot of the same name without that suffix. The class is run by KM_GUI_TEST_MAIN at
// the end of the file.
class TestKorviItDialogs : public QObject {
    Q_OBJECT
private slots:
    void pledgeDialogShowsOriginalCutAndReturnsChoices();
    void pledgeDialogCancelAndEscKeepValues();
    void pledgeDialogRejectsUnusableAlternate_data();
    void pledgeDialogRejectsUnusableAlternate();
    void strategyDescriptionsReplaceTheMemo();
    void strategyDialogOkAndCancel();
    void dialMonthEntries_data();
    void dialMonthEntries();
    void dialShowsRangeTicksAndPosition();
    void dialControlsStayInStep();
    void dialOkAndCancel();
    void dialLongPlanOpensAtItsMonths();
    void dialListIsWideEnoughForEveryEntry_data();
    void dialListIsWideEnoughForEveryEntry();
    void dialogsOpenWhereTheyBelong_data();
    void dialogsOpenWhereTheyBelong();
};

// The script passed to WhenShown acts on the dialog while ChangePledgeMoney has it open, so it has
// to be registered before each call.
void TestKorviItDialogs::pledgeDialogShowsOriginalCutAndReturnsChoices()
{
    int alternate = 77, choice = 0;
    WhenShown<TfrmKPledgeMoney>([](TfrmKPledgeMoney* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Change Pledge Money"));
        // The original 250.75 is shown cut to its whole part, 250, in a read-only field. Only
        // Edit2, the alternate amount, is editable.
        QCOMPARE(d->Edit1->text(), QStringLiteral("250"));
        QVERIFY(d->Edit1->isReadOnly());
        QCOMPARE(d->Edit2->text(), QStringLiteral("77"));
        QCOMPARE(d->Memo1->toPlainText().split('\n').size(), 9);
        // BitBtn2 ends the dialog with choice 1 and leaves the alternate as it came in, 77.
        d->BitBtn2->click();
    });
    ChangePledgeMoney(250.75, alternate, choice);
    QCOMPARE(choice, 1);
    QCOMPARE(alternate, 77);

    // Resetting choice here proves that the second call sets it, rather than leaving it over from
    // the first.
    choice = 0;
    WhenShown<TfrmKPledgeMoney>([](TfrmKPledgeMoney* d) {
        d->Edit2->setText(QStringLiteral("0"));
        // BitBtn3 ends the dialog with choice 2 and takes Edit2's text as the new alternate, so 0
        // is an accepted value.
        d->BitBtn3->click();
    });
    ChangePledgeMoney(250.75, alternate, choice);
    QCOMPARE(choice, 2);
    QCOMPARE(alternate, 0);
}

// Both BitBtn1 and Escape must discard the typed 900, leave choice at 0 and leave alternate at 40.
void TestKorviItDialogs::pledgeDialogCancelAndEscKeepValues()
{
    int alternate = 40, choice = 0;
    WhenShown<TfrmKPledgeMoney>([](TfrmKPledgeMoney* d) {
        d->Edit2->setText(QStringLiteral("900"));
        d->BitBtn1->click();
    });
    ChangePledgeMoney(10, alternate, choice);
    QCOMPARE(choice, 0);
    QCOMPARE(alternate, 40);

    WhenShown<TfrmKPledgeMoney>([](TfrmKPledgeMoney* d) {
        d->Edit2->setText(QStringLiteral("900"));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    ChangePledgeMoney(10, alternate, choice);
    QCOMPARE(choice, 0);
    QCOMPARE(alternate, 40);
}

// The rows are an empty field, 2147483648 (one past the largest 32-bit int), and fifteen
// characters whose value is only 1. The last row is therefore rejected for its length, not its
// size.
void TestKorviItDialogs::pledgeDialogRejectsUnusableAlternate_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("above the integer range") << QStringLiteral("2147483648");
    QTest::newRow("many digits") << QStringLiteral("000000000000001");
}

void TestKorviItDialogs::pledgeDialogRejectsUnusableAlternate()
{
    QFETCH(QString, text);
    // ScriptedUi records the messages raised while the dialog runs. Exactly one is expected for
    // each rejected entry.
    ScriptedUi ui;
    int alternate = 40, choice = 0;
    bool stayedOpen = false;
    WhenShown<TfrmKPledgeMoney>([&](TfrmKPledgeMoney* d) {
        d->Edit2->setText(text);
        d->BitBtn3->click();
        // Visibility is read right after BitBtn3. A rejected entry must keep the dialog open, and
        // BitBtn1 then closes it so that ChangePledgeMoney returns.
        stayedOpen = d->isVisible();
        d->BitBtn1->click();
    });
    ChangePledgeMoney(10, alternate, choice);
    QVERIFY(stayedOpen);
    QCOMPARE(choice, 0);
    QCOMPARE(alternate, 40);
    QCOMPARE(ui.messages().size(), std::size_t(1));

    // 2147483647 itself parses, so the range limit is exact at the largest int.
    int v = -1;
    QVERIFY(TfrmKPledgeMoney::ParseAlternate(QStringLiteral("2147483647"), v));
    QCOMPARE(v, 2147483647);
}

void TestKorviItDialogs::strategyDescriptionsReplaceTheMemo()
{
    // The dialog is built and shown directly, with item 0 selected before showing, so its
    // description is already in the memo.
    TfrmKStrategy d;
    d.SetItemIndex(0);
    d.show();
    QVERIFY(d.Memo1->toPlainText().endsWith(
        QStringLiteral("\n\nThis strategy gives you the best bang for your buck.")));
    d.RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item2"))->click();
    const QString custom = d.Memo1->toPlainText();
    QVERIFY(custom.startsWith(QStringLiteral("Perhaps you see facets")));
    // Splitting on a blank line gives 2, so the item 2 description is exactly two paragraphs.
    QCOMPARE(custom.split(QStringLiteral("\n\n")).size(), 2);
    QVERIFY(custom.contains(QStringLiteral("use the \"Move Up\" and \"Move Down\" buttons")));
    d.RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item3"))->click();
    QVERIFY(d.Memo1->toPlainText().endsWith(QStringLiteral("successful with debt reduction")));
    // After picking item 3, none of item 2's text remains. Selecting an item replaces the memo
    // instead of appending to it.
    QVERIFY(!d.Memo1->toPlainText().contains(QStringLiteral("Perhaps")));
    // Descriptions 0 to 6 all have text, and index 7 returns the placeholder "Coming soon!".
    QCOMPARE(TfrmKStrategy::Description(7), QStringLiteral("Coming soon!"));
    for (int i = 0; i <= 6; ++i)
        QVERIFY(!TfrmKStrategy::Description(i).isEmpty());
}

void TestKorviItDialogs::strategyDialogOkAndCancel()
{
    std::uint8_t strategy = 3;
    WhenShown<TfrmKStrategy>([](TfrmKStrategy* d) {
        // The incoming strategy 3 is preselected, and its description is already in the memo.
        QCOMPARE(d->ItemIndex(), 3);
        QVERIFY(d->Memo1->toPlainText().startsWith(QStringLiteral("The Lowest Balance First")));
        d->RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item5"))->click();
        // In this dialog BitBtn2 cancels, so the choice of 5 is dropped and strategy stays 3. This
        // is unlike the pledge dialog, where BitBtn1 cancels.
        d->BitBtn2->click();
    });
    ChangeStrategy(strategy);
    QCOMPARE(strategy, std::uint8_t(3));

    WhenShown<TfrmKStrategy>([](TfrmKStrategy* d) {
        d->RadioGroup1->findChild<QRadioButton*>(QStringLiteral("RadioGroup1Item5"))->click();
        // BitBtn1 confirms, writing the selected index 5 back into strategy.
        d->BitBtn1->click();
    });
    ChangeStrategy(strategy);
    QCOMPARE(strategy, std::uint8_t(5));
}

// Entry n counts the start month as month 1. Up to 48 the entry shows a month count, with "month "
// padded to the width of "months". From 49 it switches to years and months: 49 is 4 yr 1 mo, and
// 60 (Dec 2028) is 5 yr 0 mo.
void TestKorviItDialogs::dialMonthEntries_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("entry");
    QTest::newRow("first") << 1 << QStringLiteral("Jan 2024 (1 month )");
    QTest::newRow("second") << 2 << QStringLiteral("Feb 2024 (2 months)");
    QTest::newRow("48") << 48 << QStringLiteral("Dec 2027 (48 months)");
    QTest::newRow("49") << 49 << QStringLiteral("Jan 2028 (4 yr 1 mo)");
    QTest::newRow("60") << 60 << QStringLiteral("Dec 2028 (5 yr 0 mo)");
}

void TestKorviItDialogs::dialMonthEntries()
{
    QFETCH(int, n);
    QFETCH(QString, entry);
    QCOMPARE(TfrmKDialADate::MonthEntry(n, 1, 2024), entry);
}

void TestKorviItDialogs::dialShowsRangeTicksAndPosition()
{
    // The two loans: eight months at most, the plan on the screen takes 8.
    TfrmKDialADate d(DialADateInput { 8, 8, 11, 2024 });
    d.show();
    QCOMPARE(d.ComboBox1->count(), 8);
    QCOMPARE(d.ComboBox1->itemText(0), QStringLiteral("Nov 2024 (1 month )"));
    QCOMPARE(d.ComboBox1->itemText(7), QStringLiteral("Jun 2025 (8 months)"));
    QCOMPARE(d.TrackBar1->minimum(), 1);
    QCOMPARE(d.TrackBar1->maximum(), 8);
    QCOMPARE(d.TrackBar1->value(), 8);
    QCOMPARE(d.ComboBox1->currentIndex(), 7);
    QCOMPARE(d.UpDown1->Min(), 1);
    QCOMPARE(d.UpDown1->Max(), 8);
    QCOMPARE(d.UpDown1->Position(), 8);
    QCOMPARE(d.Label2->text(), QStringLiteral("8"));
    // For the range 1 to 8 the track bar gets ticks at 2, 4 and 6 only, with none at the ends.
    QCOMPARE(d.TrackBar1->Ticks(), (std::vector<int> { 2, 4, 6 }));
    QCOMPARE(d.Memo1->toPlainText().split('\n').size(), 11);
}

// Moving any one control must bring the track bar, list, up-down and tooltip to the same month.
// The list index is always one less than the month.
void TestKorviItDialogs::dialControlsStayInStep()
{
    TfrmKDialADate d(DialADateInput { 60, 30, 1, 2024 });
    d.show();
    auto same = [&](int n) {
        QCOMPARE(d.TrackBar1->value(), n);
        QCOMPARE(d.ComboBox1->currentIndex(), n - 1);
        QCOMPARE(d.UpDown1->Position(), n);
        QCOMPARE(d.TrackBar1->toolTip(), QString::number(n));
    };
    same(30);
    d.TrackBar1->setValue(12);
    same(12);
    d.ComboBox1->setCurrentIndex(49);
    // setCurrentIndex does not emit activated, which Qt sends only for user picks, so the signal
    // is emitted here by hand. Index 49 becomes month 50.
    emit d.ComboBox1->activated(49);
    same(50);
    d.UpDown1->RightButton()->click();
    same(51);
    d.UpDown1->LeftButton()->click();
    d.UpDown1->LeftButton()->click();
    same(49);
    d.TrackBar1->setValue(60);
    // At the maximum of 60, the right button leaves every control at 60.
    d.UpDown1->RightButton()->click(); // at the end: stays
    same(60);
}

void TestKorviItDialogs::dialOkAndCancel()
{
    int months = 0, result = 0;
    WhenShown<TfrmKDialADate>([](TfrmKDialADate* d) {
        d->TrackBar1->setValue(5);
        // BitBtn1 returns result 1, and months takes the track bar's 5.
        d->BitBtn1->click();
    });
    DialADate(months, result, DialADateInput { 8, 8, 11, 2024 });
    QCOMPARE(result, 1);
    QCOMPARE(months, 5);

    months = 0;
    WhenShown<TfrmKDialADate>([](TfrmKDialADate* d) {
        d->TrackBar1->setValue(3);
        // Escape returns result 2, and months is left untouched at 0 even though the track bar
        // moved to 3.
        QTest::keyClick(d, Qt::Key_Escape);
    });
    DialADate(months, result, DialADateInput { 8, 8, 11, 2024 });
    QCOMPARE(result, 2);
    QCOMPARE(months, 0);
}

// The position 1234 opens at index 1233. Since 1234 = 102 × 12 + 10, the entry ends in "(102 yr 10
// mo)".
void TestKorviItDialogs::dialLongPlanOpensAtItsMonths()
{
    TfrmKDialADate d(DialADateInput { 1500, 1234, 3, 2024 });
    d.show();
    QCOMPARE(d.TrackBar1->value(), 1234);
    QCOMPARE(d.ComboBox1->currentIndex(), 1233);
    QCOMPARE(d.ComboBox1->currentText(), TfrmKDialADate::MonthEntry(1234, 3, 2024));
    QVERIFY(d.ComboBox1->currentText().endsWith(QStringLiteral("(102 yr 10 mo)")));
}

void TestKorviItDialogs::dialListIsWideEnoughForEveryEntry_data()
{
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("startMonth");
    QTest::addColumn<int>("startYear");
    QTest::newRow("8 months") << 8 << 11 << 2024;
    // Starting in September, the 55 months run past 48, so both the month-count and year forms
    // appear in the list.
    QTest::newRow("55 months, both suffixes") << 55 << 9 << 2024;
    QTest::newRow("1,500 months") << 1500 << 3 << 2024;
    QTest::newRow("the bound") << 12000 << 1 << 2025;
}

void TestKorviItDialogs::dialListIsWideEnoughForEveryEntry()
{
    // The box is sized without measuring every entry: as wide and as high as
    // a box that measures them all.
    QFETCH(int, months);
    QFETCH(int, startMonth);
    QFETCH(int, startYear);
    TfrmKDialADate d(DialADateInput { months, 1, startMonth, startYear });
    // A 24-pixel font pushes the widest entry past the 200-pixel floor, so the width check
    // compares against the real measurement and not that floor.
    QFont large = d.ComboBox1->font(); // wider than the box's least width of 200
    large.setPixelSize(24);
    d.ComboBox1->setFont(large);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The reference box holds every entry, and its sizeHint is the size the dialog's list must
    // match exactly.
    QComboBox measured;
    measured.setFont(d.ComboBox1->font());
    for (int n = 1; n <= months; ++n)
        measured.addItem(TfrmKDialADate::MonthEntry(n, startMonth, startYear));
    const QSize full = measured.sizeHint();
    QCOMPARE(d.ComboBox1->count(), months);
    QVERIFY(full.width() > 200);
    QCOMPARE(d.ComboBox1->width(), full.width());
    QCOMPARE(d.ComboBox1->height(), full.height());
}

void TestKorviItDialogs::dialogsOpenWhereTheyBelong_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("overMainWindow");
    // The pledge and Dial-A-Date dialogs are expected at the centre of the plan screen's available
    // screen area. The strategy dialog is expected over the main window's frame.
    QTest::newRow("pledge") << "pledge" << false;
    QTest::newRow("Dial-A-Date") << "dial" << false;
    QTest::newRow("strategy") << "strategy" << true;
}

void TestKorviItDialogs::dialogsOpenWhereTheyBelong()
{
    QFETCH(QString, dialog);
    QFETCH(bool, overMainWindow);
    // The main window in one corner, the plan screen that opens the dialog in another.
    QMainWindow main;
    main.setGeometry(0, 0, 300, 200);
    main.show();
    QWidget planScreen;
    planScreen.setGeometry(420, 320, 300, 200);
    planScreen.show();
    const QPoint expected
        = overMainWindow ? main.frameGeometry().center() : planScreen.screen()->availableGeometry().center();
    QPoint centre;
    // The size and place are recorded once shown, then the dialog is rejected so the opening call
    // returns.
    auto note = [&](QDialog* d) {
        centre = d->geometry().center();
        d->reject();
    };
    if (dialog == QLatin1String("pledge")) {
        WhenShown<TfrmKPledgeMoney>(note);
        int alternate = 0, choice = 0;
        ChangePledgeMoney(0, alternate, choice, &planScreen);
    } else if (dialog == QLatin1String("dial")) {
        WhenShown<TfrmKDialADate>(note);
        int months = 0, result = 0;
        DialADate(months, result, DialADateInput { 8, 8, 11, 2024 }, &planScreen);
    } else {
        WhenShown<TfrmKStrategy>(note);
        std::uint8_t strategy = 0;
        ChangeStrategy(strategy, &planScreen);
    }
    // A drift of up to 2 pixels either way is allowed, and the message reports the actual offset
    // on failure.
    const QPoint offset = centre - expected;
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2,
        qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
}

KM_GUI_TEST_MAIN(TestKorviItDialogs)
#include "tst_korviit_dialogs.moc"
