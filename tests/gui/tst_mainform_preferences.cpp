// The Preferences menu: every entry applies at once and rewrites the file;
// the file's bytes are applied when the window is created.
#include "GuiTestMain.h"
#include "MainFormFixture.h"

#include <QDir>

using namespace kmtest;

// Each private slot is a separate Qt Test case, and each case builds its own MainFormFixture. The
// preference file those cases read and write holds six bytes: byte 1 is the menu background, byte
// 2 the currency sign, byte 3 the row shading, byte 4 the rpLeft/rpCenter choice and byte 5 the
// minimum payment.
class TestMainFormPreferences : public QObject {
    Q_OBJECT
private slots:
    void defaultsWhenNoFile();
    void everyEntryWritesTheFile_data();
    void everyEntryWritesTheFile();
    void fileBytesApplied_data();
    void fileBytesApplied();
    void minimumPaymentReachesEveryCard();
    void minimumPaymentOnEmptyTableMarksModified();
    void poundSignChangesCaptionsAtOnce();
    void unwritableFileKeepsSettingForTheRun();
};

// Each int is cut to one char, so the result is exactly one byte per argument.
// Bytes({0,0,0,1,0,35}) is the six-byte default file.
static QByteArray Bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int v : b)
        a.append(char(v));
    return a;
}

void TestMainFormPreferences::defaultsWhenNoFile()
{
    MainFormFixture f;
    // The fixture was built without bytes, yet the file exists afterwards, so creating the window
    // writes the defaults. Here byte 3 = 1 maps to rsGreen and byte 5 = 35 maps to mnuMinPmt35.
    QCOMPARE(ReadAll(f.prefPath()), Bytes({ 0, 0, 0, 1, 0, 35 }));
    QVERIFY(f.action("MenuBgNone")->isChecked());
    QVERIFY(f.action("USDollarSign1")->isChecked());
    QVERIFY(f.action("rsGreen")->isChecked());
    QVERIFY(f.action("rpLeft")->isChecked());
    QVERIFY(f.action("mnuMinPmt35")->isChecked());
    QCOMPARE(int(km::Globals().MinPaymentAllowed), 35);
}

// Each row names a menu action, the file byte that action owns and the value it must write there.
// Only one byte per entry changes, so one row checks one mapping.
void TestMainFormPreferences::everyEntryWritesTheFile_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("value");
    const struct {
        const char* entry;
        int byte;
        int value;
    } rows[] = {
        { "MenuBgDenim", 1, 1 },
        { "MenuBgMint", 1, 2 },
        { "MenuBgSlate", 1, 3 },
        { "MenuBgCoffee", 1, 4 },
        { "MenuBgDusk", 1, 5 },
        { "MenuBgForest", 1, 6 },
        { "MenuBgPlum", 1, 7 },
        { "MenuBgNone", 1, 0 },
        { "USDollarSign1", 2, 0 },
        { "ImperialPoundSign1", 2, 1 },
        { "rsGreen", 3, 1 },
        { "rsGray", 3, 2 },
        { "rsNone", 3, 0 },
        { "rpLeft", 4, 0 },
        { "rpCenter", 4, 1 },
        { "mnuMinPmt35", 5, 35 },
        { "mnuMinPmt30", 5, 30 },
        { "mnuMinPmt25", 5, 25 },
        { "mnuMinPmt20", 5, 20 },
        { "mnuMinPmt15", 5, 15 },
    };
    for (const auto& r : rows)
        QTest::newRow(r.entry) << QString::fromLatin1(r.entry) << r.byte << r.value;
}

void TestMainFormPreferences::everyEntryWritesTheFile()
{
    QFETCH(QString, entry);
    QFETCH(int, byte);
    QFETCH(int, value);
    // Start from settings that differ from every entry's value in some byte.
    MainFormFixture f(Bytes({ 0, 3, 1, 2, 1, 20 }));
    QByteArray expected = Bytes({ 0, 3, 1, 2, 1, 20 });
    // Only the entry's own byte is patched. For "rpLeft", byte 4 goes from 1 to 0, so the expected
    // file is {0,3,1,2,0,20}.
    expected[byte] = char(value);
    // Deleting the file first means the comparison can only pass if the trigger itself wrote a
    // fresh file.
    QFile::remove(f.prefPath());
    QAction* a = f.action(entry.toLatin1().constData());
    a->trigger();
    QCOMPARE(ReadAll(f.prefPath()), expected);
    QVERIFY(a->isChecked());
    // Choosing the current setting again writes the file again.
    QFile::remove(f.prefPath());
    a->trigger();
    QCOMPARE(ReadAll(f.prefPath()), expected);
    // A successful write raises no message box.
    QVERIFY(f.ui.messages().empty());
}

void TestMainFormPreferences::fileBytesApplied_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("bgChecked");
    QTest::addColumn<QString>("shadingChecked");
    QTest::addColumn<int>("minPayment");
    // Byte 1 = 99 checks MenuBgDenim, while the unlisted value 42 falls back to MenuBgNone. A
    // shading byte of 7 falls back to rsGreen. A minimum of 40 is kept as read even though no menu
    // entry offers it.
    QTest::newRow("colour by depth") << Bytes({ 0, 99, 0, 1, 0, 35 }) << "MenuBgDenim"
                                     << "rsGreen" << 35;
    QTest::newRow("unknown scheme") << Bytes({ 0, 42, 0, 1, 0, 35 }) << "MenuBgNone"
                                    << "rsGreen" << 35;
    QTest::newRow("unknown shading") << Bytes({ 0, 4, 0, 7, 0, 35 }) << "MenuBgCoffee"
                                     << "rsGreen" << 35;
    QTest::newRow("gray") << Bytes({ 0, 7, 0, 2, 0, 15 }) << "MenuBgPlum"
                          << "rsGray" << 15;
    QTest::newRow("odd minimum") << Bytes({ 0, 0, 0, 0, 0, 40 }) << "MenuBgNone"
                                 << "rsNone" << 40;
}

void TestMainFormPreferences::fileBytesApplied()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, bgChecked);
    QFETCH(QString, shadingChecked);
    QFETCH(int, minPayment);
    MainFormFixture f(file);
    QVERIFY(f.action(bgChecked.toLatin1().constData())->isChecked());
    QVERIFY(f.action(shadingChecked.toLatin1().constData())->isChecked());
    QCOMPARE(int(km::Globals().MinPaymentAllowed), minPayment);
    int checkedAmounts = 0;
    for (const char* n : { "mnuMinPmt35", "mnuMinPmt30", "mnuMinPmt25", "mnuMinPmt20", "mnuMinPmt15" })
        checkedAmounts += f.action(n)->isChecked();
    // A minimum that matches no menu amount, such as 40, leaves every amount unchecked. Any listed
    // amount checks exactly one of the five.
    QCOMPARE(checkedAmounts, minPayment == 40 ? 0 : 1);
    // Fallbacks for unknown bytes are applied in memory only, so the file keeps its original
    // bytes.
    QCOMPARE(ReadAll(f.prefPath()), file); // applying writes nothing
}

void TestMainFormPreferences::minimumPaymentReachesEveryCard()
{
    MainFormFixture f;
    f.setCreditors(
        { { "Visa", 18, 1000, 50, 35 }, { "Car", 7, 9000, 300, 300, 2 }, { "Store", 21, 200, 20, 20 } });
    // Clearing the flag first means the PlanModified check below can only pass because of the
    // trigger.
    f.form->ClearModified();
    f.action("mnuMinPmt25")->trigger();
    // The loan's minimum payment is its payment and stays so.
    const double expected[3] = { 25, 300, 25 };
    for (int r = 0; r < 3; ++r) {
        // Plan rows are indexed from 1 while table rows start at 0, hence r + 1. Column 5 shows
        // the same value formatted as money.
        QCOMPARE(f.form->Plan().CreditorMinPayment[r + 1], expected[r]);
        QCOMPARE(f.form->Cell(5, r), QString::fromStdString(km::FormatMoneyColumn(expected[r])));
    }
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(ReadAll(f.prefPath()), Bytes({ 0, 0, 0, 1, 0, 25 }));
}

void TestMainFormPreferences::minimumPaymentOnEmptyTableMarksModified()
{
    // Even with no creditors at all, choosing a minimum marks the plan modified and updates the
    // status bar.
    MainFormFixture f;
    f.action("mnuMinPmt20")->trigger();
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(f.text("StatusBarModified"), QStringLiteral("Modified"));
}

void TestMainFormPreferences::poundSignChangesCaptionsAtOnce()
{
    MainFormFixture f;
    f.form->Plan().PledgeMoney = 1000;
    f.form->ShowPlanHeader();
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    f.action("ImperialPoundSign1")->trigger();
    // The pledge button shows whole units with grouping. The total bar shows two decimals followed
    // by a trailing space.
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("\u00a31,000"));
    QCOMPARE(f.text("TotalBarBalance"), QStringLiteral("\u00a31,000.00 "));
    QCOMPARE(f.text("TotalBarPayment"), QStringLiteral("\u00a350.00 "));
    // The two currency entries are exclusive, so checking the pound unchecks the dollar.
    QVERIFY(!f.action("USDollarSign1")->isChecked());
    f.action("USDollarSign1")->trigger();
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$1,000"));
}

void TestMainFormPreferences::unwritableFileKeepsSettingForTheRun()
{
    MainFormFixture f;
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    // A folder in the file's place: no write can replace it.
    QFile::remove(f.prefPath());
    // The fixture folder holds the preference file under this name, so the directory blocks every
    // write to it.
    QVERIFY(QDir(f.folder).mkdir(QStringLiteral("korvimvn.prf")));
    f.action("rsGray")->trigger();
    // A failed write shows exactly one error, and that error names the file.
    QCOMPARE(int(f.ui.messages().size()), 1);
    QCOMPARE(f.ui.messages()[0].type, km::MsgDlgType::Error);
    QVERIFY(f.ui.messages()[0].text.contains(QStringLiteral("korvimvn.prf")));
    // The failed save does not roll back the setting: the menu check and ShadingChoice both take
    // the new value.
    QVERIFY(f.action("rsGray")->isChecked());
    QCOMPARE(int(km::Globals().ShadingChoice), 2);

    // The new minimum payment holds for the run; the table is left as it was.
    f.action("mnuMinPmt15")->trigger();
    QCOMPARE(int(km::Globals().MinPaymentAllowed), 15);
    QVERIFY(f.action("mnuMinPmt15")->isChecked());
    // The global minimum changes, but the creditor's minimum stays at 35 once the write has
    // failed.
    QCOMPARE(f.form->Plan().CreditorMinPayment[1], 35.0);
}

KM_GUI_TEST_MAIN(TestMainFormPreferences)
#include "tst_mainform_preferences.moc"
