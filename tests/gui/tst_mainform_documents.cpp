// File commands of the main window: Open (each layout, refusals), Save, Save As
// names, failing saves, Delete, New and the question on closing.
#include "GuiTestMain.h"
#include "MainFormFixture.h"
#include "ModalHelpers.h"

#include "planner/core/PayoffEngine.h"
#include "planner/core/Real6.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>

#include <csignal>
#include <filesystem>
#include <optional>
#include <sys/resource.h>

using namespace kmtest;

namespace {

// Makes every write past the limit fail (EFBIG) while it lives.
class FileSizeLimit {
public:
    // Ignores SIGXFSZ first, so that a write past the limit returns an error to the caller instead
    // of ending the test process. It then lowers only the soft limit (rlim_cur) and keeps the hard
    // limit as it was.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lower);
    }
    // Puts back the limit read in the constructor. Tests make the object in an inner block, so
    // saves after that block can grow files again.
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_old); }

private:
    // Holds the limits as they were before construction, for the destructor to restore.
    rlimit m_old {};
};

// The document of two creditors, in one of the four layouts.
QByteArray Document(int size, std::uint8_t minPayment = 35)
{
    // Starts zero-filled, so every byte the code below does not set stays zero. That includes the
    // unused name slots and the unused entries of each value array.
    QByteArray d(size, '\0');
    auto* b = reinterpret_cast<std::uint8_t*>(d.data());
    // Only 1340 bytes counts as the current layout. Name slots then start at 20, or at 16 for 1336
    // and at 14 for the two other sizes.
    const bool current = size == 1340;
    const int names = current ? 20 : (size == 1336 ? 16 : 14);
    // The value arrays start 390 bytes after the names, which is thirty 13-byte slots. For 1340
    // that is 20 + 390 = 410, and for 1304 it is 14 + 390 = 404; the last array then ends at 404 +
    // 900 = 1304, the file's size.
    const int reals = names + 390;
    // Byte 0 is the start month in every layout; openStartMonthOutsideTheYear overwrites it.
    b[0] = 4; // April
    if (current) {
        // The year is stored low byte first: 0xD3 + 0x07 * 256 = 2003.
        b[1] = 0xD3; // 2003
        b[2] = 0x07;
        b[5] = 2; // Custom Arrangement
        // The pledge is a 6-byte real at offset 6 here, which openHoldsStoredPledge overwrites and
        // reads back.
        km::DoubleToReal6(120.0, b + 6);
        b[12] = 1;
        b[13] = 2;
        // Bytes 17 to 19 are the tag; notAPlanDocument changes byte 18 to '1', and the file is
        // then refused.
        b[17] = 'v';
        b[18] = '2';
        b[19] = '0';
    } else {
        // Older layouts store no year, so openEachLayout expects the pinned today's year for them.
        b[1] = 2;
        // In older layouts the pledge sits at offset 2, right after the month and the byte at 1.
        km::DoubleToReal6(120.0, b + 2);
        b[8] = 1;
        b[9] = 2; // count (a byte, or the low byte of 32 bits)
    }
    // Two creditors in this order; openEachLayout checks that they come back in this order rather
    // than sorted.
    const char* n[2] = { "Visa", "Car Loan" };
    const double apr[2] = { 18.9, 7.5 }, bal[2] = { 1000, 9000 }, pmt[2] = { 50, 300 };
    // Only the card's stored minimum payment varies. The loan's minimum payment equals its payment
    // of 300, which the open code leaves as it is.
    const double minPmt[2] = { double(minPayment), 300 };
    for (int i = 0; i < 2; ++i) {
        // Each name slot is 13 bytes: a length byte, then up to 12 characters. "Car Loan" goes to
        // names + 13 with length 8.
        b[names + 13 * i] = std::uint8_t(strlen(n[i]));
        memcpy(b + names + 13 * i + 1, n[i], strlen(n[i]));
        // Five arrays of 6-byte reals, each 180 bytes long (30 entries of 6), with creditor i at
        // offset 6 * i. For 1340 the balances start at 410 + 180 = 590.
        km::DoubleToReal6(apr[i], b + reals + 6 * i);
        km::DoubleToReal6(bal[i], b + reals + 180 + 6 * i);
        km::DoubleToReal6(pmt[i], b + reals + 360 + 6 * i);
        km::DoubleToReal6(minPmt[i], b + reals + 540 + 6 * i);
        km::DoubleToReal6(pmt[i] / bal[i], b + reals + 720 + 6 * i);
        // Only 1336 and the current layout store a type byte per creditor, here 1 for the card and
        // 2 for the loan. For 1340 they sit at 1310 and 1311, just inside the 1340 bytes.
        if (size == 1336 || current)
            b[reals + 900 + i] = std::uint8_t(i + 1);
    }
    // The QByteArray comes back sized exactly `size`, which decides the layout the opener sees.
    return d;
}

// The file names a file dialog lists in folder once its model has read it.
QStringList ListedNames(QFileDialog& d, const QString& folder)
{
    // Pointing the dialog at the folder makes its file system model start reading that folder.
    d.setDirectory(folder);
    // Without its own file system model (as with a native dialog), the dialog gives nothing to
    // list, and the caller sees an empty list.
    auto* model = d.findChild<QFileSystemModel*>();
    if (!model)
        return {};
    // The row count is read under the folder's own index, so only that folder's entries are
    // counted.
    const QModelIndex root = model->index(folder);
    // The model reads asynchronously. The wait ends at the first row or after 5000 ms, and a
    // folder that stays empty comes back as an empty list.
    if (!QTest::qWaitFor([&] { return model->rowCount(root) > 0; }, 5000))
        return {};
    QStringList names;
    for (int r = 0; r < model->rowCount(root); ++r)
        names << model->fileName(model->index(r, 0, root));
    return names;
}

// Turns a path into the local file system's byte encoding, for std::filesystem and the program
// folder setter, which take narrow strings.
std::string NativeBytes(const QString& path)
{
    // QFile::encodeName applies the same conversion Qt uses when it opens files, so the bytes
    // match the names that Qt-created files get on disk.
    return QFile::encodeName(path).toStdString();
}

// Runs the command that asks the save question: "new", "open", or else closing
// the window. True when the window closed.
bool RunAskingCommand(MainFormFixture& f, const QString& command)
{
    // New and Open run as menu actions and never close the window, so they return false. Any other
    // command string is taken as closing the window.
    if (command == QLatin1String("new"))
        f.action("menuNew")->trigger();
    else if (command == QLatin1String("open"))
        f.action("menuOpen")->trigger();
    else
        return f.form->close();
    return false;
}

} // namespace

// Each slot sets up a MainFormFixture. Slots then swap the file dialog for a chooser callback,
// script the message answers, trigger the menu actions and compare the plan, the screen and the
// bytes on disk.
class TestMainFormDocuments : public QObject {
    Q_OBJECT
private slots:
    void openEachLayout_data();
    void openEachLayout();
    void openAdjustsMinimumPayments_data();
    void openAdjustsMinimumPayments();
    void savedPlanWithALoanReopensUnchanged();
    void openEmptyDocument();
    void notAPlanDocument_data();
    void notAPlanDocument();
    void openHoldsStoredPledge_data();
    void openHoldsStoredPledge();
    void openStartMonthOutsideTheYear_data();
    void openStartMonthOutsideTheYear();
    void openDialogSettings_data();
    void openDialogSettings();
    void dialogFiltersShowAsGiven_data();
    void dialogFiltersShowAsGiven();
    void saveAndReopen();
    void namesBeyondAsciiSaveAndReopen_data();
    void namesBeyondAsciiSaveAndReopen();
    void openPlanNamedInUtf8();
    void saveWithNothingToSave();
    void failingSaveKeepsOldFile();
    void saveAsNames_data();
    void saveAsNames();
    void saveAsAsksBeforeReplacingRenamedTarget();
    void newAsksAndClears();
    void deleteAsksFirst();
    void closeQuestion_data();
    void closeQuestion();
    void yesWithoutASaveKeepsThePlan_data();
    void yesWithoutASaveKeepsThePlan();
    void cancelOrEscAtTheSaveQuestionKeepsThePlan_data();
    void cancelOrEscAtTheSaveQuestionKeepsThePlan();
    void saveAsStartsWhereAFileWasLastChosen();
    void savedFileHoldsNoEarlierNames_data();
    void savedFileHoldsNoEarlierNames();
};

// One row per layout size, with the start year each should show.
void TestMainFormDocuments::openEachLayout_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("year");
    QTest::newRow("current") << 1340 << 2003;
    QTest::newRow("1336") << 1336 << 1999;
    // Layouts without a stored year take the year from today, pinned to 2031 in openEachLayout.
    QTest::newRow("1334") << 1334 << 2031; // no year: today's
    QTest::newRow("1304") << 1304 << 2031;
}

void TestMainFormDocuments::openEachLayout()
{
    QFETCH(int, size);
    QFETCH(int, year);
    // Pins today's date so the year shown for the two yearless layouts is always 2031.
    km::SetTodayForTesting([] { return km::Date { 2031, 1, 1 }; });
    MainFormFixture f;
    const QString path = f.folder + QStringLiteral("plan.kwf");
    WriteAll(path, Document(size));
    // An empty plan leaves Open nothing to ask about before it reads the file.
    f.form->Plan().CreditorCount = 0;
    // The chooser stands in for the dialog: it receives the dialog and its return value is taken
    // as the chosen path.
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();
    // The card's minimum payment matches the setting and the loan keeps its
    // own: nothing to adjust, in every layout.
    QVERIFY(f.ui.messages().empty());
    const km::TPlan& p = f.form->Plan();
    QCOMPARE(p.CreditorCount, 2);
    QCOMPARE(f.names(), (QStringList { "Visa", "Car Loan" })); // stored order, not re-sorted
    // Column 2 of the first row shows the rate with two decimals, right-aligned: 18.9 becomes "
    // 18.90".
    QCOMPARE(f.form->Cell(2, 0), QStringLiteral("  18.90"));
    QCOMPARE(int(p.CreditorType[1]), 1);
    QCOMPARE(int(p.CreditorType[2]), 2); // stored, or derived from payment = minimum payment
    QCOMPARE(f.child<QComboBox>("cboxStartMonth")->currentText(), QStringLiteral("Apr"));
    QCOMPARE(f.child<QComboBox>("cboxStartYear")->currentText(), QString::number(year));
    // The strategy and plan lists come out the same for every layout, including those that do not
    // store the byte at offset 5.
    QCOMPARE(f.child<QComboBox>("cboxStrategy")->currentIndex(), 2);
    QCOMPARE(f.child<QComboBox>("cboxPlan")->currentIndex(), 1);
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), QStringLiteral("$120"));
    // The balance total is 1000 + 9000, formatted with a thousands separator and a trailing space.
    QCOMPARE(f.text("TotalBarBalance"), QStringLiteral("$10,000.00 "));
    // The status bar shows the file's base name, without the extension, between single spaces.
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral(" plan "));
    QCOMPARE(p.CreditorMinPayment[1], 35.0);
    QCOMPARE(p.CreditorMinPayment[2], 300.0);
    QVERIFY(!p.PlanModified);
    QVERIFY(f.action("menuSave")->isEnabled());
    QVERIFY(f.child<QPushButton>("MultipleBtn")->isEnabled());
    // Opening rewrites an older layout in place as a 1340-byte file, while leaving the plan
    // unmodified.
    QCOMPARE(QFileInfo(path).size(), qint64(1340)); // older layouts are rewritten
}

void TestMainFormDocuments::openAdjustsMinimumPayments_data()
{
    // The Minimum Payment Allowed setting, passed to the fixture as the byte after five fixed
    // bytes.
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("storedCard");
    QTest::addColumn<double>("card");
    QTest::addColumn<bool>("adjusted");
    // The loan (payment and minimum payment 300) never follows the setting.
    QTest::newRow("card differs") << 25 << 35 << 25.0 << true;
    QTest::newRow("card matches, loan differs") << 25 << 25 << 25.0 << false;
    // A stored minimum of 0 stays 0 and counts as no mismatch.
    QTest::newRow("card without a minimum payment") << 25 << 0 << 0.0 << false;
}

void TestMainFormDocuments::openAdjustsMinimumPayments()
{
    QFETCH(int, setting);
    QFETCH(int, storedCard);
    QFETCH(double, card);
    QFETCH(bool, adjusted);
    MainFormFixture f(QByteArray("\0\0\0\1\0", 5) + char(setting));
    const QString path = f.folder + QStringLiteral("old.kwf");
    WriteAll(path, Document(1340, std::uint8_t(storedCard)));
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();
    QCOMPARE(f.form->Plan().CreditorMinPayment[1], card);
    QCOMPARE(f.form->Plan().CreditorMinPayment[2], 300.0);
    // The loan's row, column 5, still shows 300 in the money column format.
    QCOMPARE(f.form->Cell(5, 1), QString::fromStdString(km::FormatMoneyColumn(300)));
    QCOMPARE(f.form->Plan().PlanModified, adjusted);
    QCOMPARE(int(f.ui.messages().size()), adjusted ? 1 : 0);
    if (!adjusted)
        return;
    // The message names the file and the setting, with \r\n line breaks.
    QCOMPARE(f.ui.messages()[0].text,
        QStringLiteral("File: old.kwf\r\n\r\nThis file contains Minimum Payments that did not match \r\n"
                       "the Minimum Payment Allowed of 25.\r\n\r\nThese values have automatically been "
                       "adjusted."));
    // Saved and opened again: nothing left to adjust.
    f.action("menuSave")->trigger();
    // Clearing the recorded messages lets the check below see only what the second Open produced.
    f.ui.clear();
    f.action("menuOpen")->trigger();
    QVERIFY(f.ui.messages().empty());
    QVERIFY(!f.form->Plan().PlanModified);
}

void TestMainFormDocuments::savedPlanWithALoanReopensUnchanged()
{
    // A card and a car loan as the creditor dialog hands them over: the
    // loan's minimum payment is its payment.
    MainFormFixture f;
    // The loan's fifth field, its minimum payment, equals its payment of 310. The sixth field
    // makes it creditor type 2.
    f.setCreditors({ { "Card", 22.9, 4500, 135, 35 }, { "Car Loan", 6.4, 9800, 310, 310, 2 } });
    // Sorts first so PlanRecord holds what the plan screen would get. It then runs the minimum
    // payment plan and returns its months and interest for comparison.
    const auto minimumPlan = [&f] {
        f.form->btnSortClick(); // what the plan screen is handed
        km::TPayoffEngine engine;
        engine.PlanStartMonth = f.form->Plan().StartMonth;
        engine.PlanStartYear = f.form->Plan().StartYear;
        engine.CalcMinimumPaymentPlan(f.form->Plan().PlanRecord, f.form->Plan().CreditorCount);
        return std::pair { engine.MinPlanMonths, engine.MinPlanInterest };
    };
    const auto before = minimumPlan();
    const auto minimums = [&f] {
        return std::pair { f.form->Plan().CreditorMinPayment[1], f.form->Plan().CreditorMinPayment[2] };
    };
    const auto minimumsBefore = minimums();
    QCOMPARE(minimumsBefore.second, 310.0);

    const QString path = f.folder + QStringLiteral("loan.kwf");
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    // Marks the plan changed so Save writes. With no file name yet, Save goes through Save As and
    // the chooser.
    f.form->SetModified();
    f.action("menuSave")->trigger();
    QVERIFY(!f.form->Plan().PlanModified);
    f.ui.clear();
    // Reopening the just-saved file must neither adjust, beep nor mark the plan modified.
    f.action("menuOpen")->trigger(); // the same file, at once
    QVERIFY(f.ui.messages().empty());
    QVERIFY(f.ui.beeps().empty());
    QVERIFY(!f.form->Plan().PlanModified);
    QCOMPARE(f.text("StatusBarModified"), QString());
    QCOMPARE(minimums(), minimumsBefore);
    // The same months and interest after the round trip show the loan's minimum was read back as
    // saved.
    QCOMPARE(minimumPlan(), before);
    QVERIFY(!f.form->Plan().PlanModified);

    // A new setting reaches the card only; saved and reopened under it, the
    // plan again opens as it was saved.
    f.action("mnuMinPmt25")->trigger();
    QCOMPARE(minimums(), std::pair(25.0, 310.0));
    f.action("menuSave")->trigger();
    f.ui.clear();
    f.action("menuOpen")->trigger();
    QVERIFY(f.ui.messages().empty());
    QVERIFY(!f.form->Plan().PlanModified);
    QCOMPARE(minimums(), std::pair(25.0, 310.0));
}

void TestMainFormDocuments::openEmptyDocument()
{
    MainFormFixture f;
    QByteArray empty = Document(1340);
    // Byte 13 is the creditor count in the current layout, so this is a valid plan with no
    // creditors.
    empty[13] = 0;
    const QString path = f.folder + QStringLiteral("empty.kwf");
    WriteAll(path, empty);
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();
    QCOMPARE(f.form->Plan().CreditorCount, 0);
    QCOMPARE(f.text("TotalBarCreditors"), QStringLiteral("0"));
    QCOMPARE(f.form->Cell(1, 0), QString());
    // Save and the Individual button stay enabled after opening an empty plan.
    QVERIFY(f.action("menuSave")->isEnabled());
    QVERIFY(f.child<QPushButton>("IndividualBtn")->isEnabled());
}

void TestMainFormDocuments::notAPlanDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Byte 18 held '2', part of the tag; '1' makes the tag wrong.
    QByteArray noTag = Document(1340);
    noTag[18] = '1';
    // Every count outside 0..30, in each layout that can store it.
    const auto withCount = [](int size, std::int32_t count) {
        QByteArray d = Document(size);
        const int at = size == 1340 ? 13 : 9;
        if (size == 1304 || size == 1334) {
            d[at] = char(count);
        } else {
            for (int k = 0; k < 4; ++k)
                d[at + k] = char(std::uint32_t(count) >> (8 * k));
        }
        return d;
    };
    QTest::newRow("wrong size") << QByteArray(1000, 'x');
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("no tag") << noTag;
    // Each out-of-range 32-bit count, including the extremes, for both layouts that store it in 32
    // bits.
    for (int size : { 1340, 1336 }) {
        for (std::int32_t count : { 31, 2147483647, -1, -100, -2147483647 - 1 })
            QTest::addRow("%d, count %d", size, count) << withCount(size, count);
    }
    // The single-byte layouts get one count each: 31 for 1304 and 255 for 1334.
    QTest::addRow("1304, count 31") << withCount(1304, 31);
    QTest::addRow("1334, count 255") << withCount(1334, 255);
}

void TestMainFormDocuments::notAPlanDocument()
{
    QFETCH(QByteArray, bytes);
    MainFormFixture f;
    f.setCreditors({ { "Keep", 12, 800, 40, 35 } });
    // Gives the current plan a file name so the check can show it survives the refused Open.
    f.form->Plan().PlanFileName = (f.folder + QStringLiteral("mine.kwf")).toStdString();
    f.form->ShowFileName();
    f.form->SetModified();
    // A snapshot taken before Open, against which the file name is compared afterwards.
    const km::TPlan before = f.form->Plan();
    const QString path = f.folder + QStringLiteral("other.kwf");
    WriteAll(path, bytes);
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    // The first message is the save question, answered No, so Open goes on to read the file.
    f.ui.answerMessage(km::mrNo); // do not save the current plan first
    f.action("menuOpen")->trigger();
    const auto msgs = f.ui.messages();
    // Exactly two messages: the save question, then the refusal naming the chosen file.
    QCOMPARE(int(msgs.size()), 2);
    QVERIFY2(msgs[1].text.contains(QStringLiteral("other.kwf")), qPrintable(msgs[1].text));
    QCOMPARE(f.form->Plan().PlanFileName, before.PlanFileName);
    QCOMPARE(f.form->Plan().CreditorCount, 1);
    QCOMPARE(f.form->Plan().CreditorNames[1], std::string("Keep"));
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(f.form->Cell(1, 0), QStringLiteral("Keep"));
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral(" mine "));
    // Unlike a valid older layout, a refused file is not rewritten.
    QCOMPARE(ReadAll(path), bytes); // nothing written
}

void TestMainFormDocuments::openHoldsStoredPledge_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("held");
    // Amounts above 2147483647 are held at 2147483647, and negative amounts at 0.
    QTest::newRow("10^12") << 1e12 << 2147483647.0;
    QTest::newRow("2^31") << 2147483648.0 << 2147483647.0;
    // The largest accepted amount opens as stored, with no message.
    QTest::newRow("2^31 - 1") << 2147483647.0 << 2147483647.0;
    QTest::newRow("below 0") << -5.0 << 0.0;
    QTest::newRow("-10^12") << -1e12 << 0.0;
    QTest::newRow("ordinary") << 120.0 << 120.0;
}

void TestMainFormDocuments::openHoldsStoredPledge()
{
    QFETCH(double, stored);
    QFETCH(double, held);
    MainFormFixture f;
    const QString path = f.folder + QStringLiteral("pledge.kwf");
    QByteArray d = Document(1340);
    // Overwrites the pledge real at offset 6 of the current layout.
    km::DoubleToReal6(stored, reinterpret_cast<std::uint8_t*>(d.data()) + 6);
    WriteAll(path, d);
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();

    // The button text and the message both use the held amount with thousands separators, such as
    // $2,147,483,647.
    const QString heldText
        = QStringLiteral("$") + QString::fromStdString(km::FormatThousands(std::int32_t(held)));
    const auto msgs = f.ui.messages();
    // Only the in-range rows (120 and 2^31 - 1) open without a message.
    if (held == stored) {
        QVERIFY(msgs.empty());
    } else {
        QCOMPARE(int(msgs.size()), 1);
        QCOMPARE(msgs[0].text,
            QStringLiteral(
                "File: pledge.kwf\r\n\r\nThe Pledge Money stored in this file is outside the amounts "
                "this program accepts (0 to 2,147,483,647).\r\n\r\nIt has been set to ")
                + heldText + QStringLiteral("."));
    }
    QCOMPARE(f.form->Plan().PledgeMoney, held);
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), heldText);

    // The prompt offers the held amount, and Cancel keeps it.
    f.ui.answerInput(std::nullopt);
    f.child<QPushButton>("btnPledgeMoney")->click();
    // The prompt is filled with the held amount as a whole number, not the stored one.
    QCOMPARE(f.ui.inputs().back().inputValue, QString::number(std::int64_t(held)));
    QCOMPARE(f.form->Plan().PledgeMoney, held);
    QCOMPARE(f.child<QPushButton>("btnPledgeMoney")->text(), heldText);

    // What the screens get and what Save writes.
    f.form->btnSortClick();
    // The record handed to the screens after sorting carries the held amount too.
    QCOMPARE(f.form->Plan().PlanRecord.PledgeMoney(), held);
    f.action("menuSave")->trigger();
    // Save writes the held amount back at offset 6, so the out-of-range value does not survive a
    // round trip.
    QCOMPARE(km::Real6ToDouble(reinterpret_cast<const std::uint8_t*>(ReadAll(path).constData()) + 6), held);
}

void TestMainFormDocuments::openStartMonthOutsideTheYear_data()
{
    QTest::addColumn<int>("stored");
    // 0, 13 and 255 lie outside months 1 to 12.
    QTest::newRow("0") << 0;
    QTest::newRow("13") << 13;
    QTest::newRow("255") << 255;
}

void TestMainFormDocuments::openStartMonthOutsideTheYear()
{
    QFETCH(int, stored);
    MainFormFixture f;
    // Index 6 of the month list is Jul, month 7.
    f.choose("cboxStartMonth", 6); // the list shows Jul
    // Clears the modified flag set by the choice, so Open asks no save question.
    f.form->ClearModified();
    const QString path = f.folder + QStringLiteral("month.kwf");
    QByteArray d = Document(1340);
    d[0] = char(stored);
    WriteAll(path, d);
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();
    // The plan starts in the month the list shows, for every later use.
    QCOMPARE(f.child<QComboBox>("cboxStartMonth")->currentText(), QStringLiteral("Jul"));
    // The plan takes month 7 from the list, not the stored byte.
    QCOMPARE(f.form->Plan().StartMonth, 7);
    f.form->btnSortClick();
    QCOMPARE(int(f.form->Plan().PlanRecord.StartMonth()), 7);
    f.action("menuSave")->trigger();
    // The saved file's first byte, the month, is 7.
    QCOMPARE(int(ReadAll(path).at(0)), 7);
}

void TestMainFormDocuments::openDialogSettings_data()
{
    QTest::addColumn<QString>("programFolder"); // under the scratch folder
    // An empty folder name means the scratch folder itself.
    QTest::newRow("plain") << QString();
    QTest::newRow("beyond ASCII") << QStringLiteral("J\u00fcrgen/");
}

void TestMainFormDocuments::openDialogSettings()
{
    QFETCH(QString, programFolder);
    MainFormFixture f;
    const QString folder = f.folder + programFolder;
    QVERIFY(QDir().mkpath(folder));
    // The folder is handed over in native bytes, so a non-ASCII name must come back as the same
    // directory in the dialog.
    km::SetProgramFolderForTesting(NativeBytes(folder));
    QString title, filter, dir;
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        title = d.windowTitle();
        filter = d.nameFilters().join(QLatin1Char(';'));
        dir = d.directory().absolutePath();
        // An empty string acts as Cancel, so nothing is opened.
        return QString();
    });
    f.action("menuOpen")->trigger();
    QCOMPARE(title, QStringLiteral("Open File"));
    QVERIFY(filter.contains(QStringLiteral("*.kwf")));
    QCOMPARE(QDir::cleanPath(dir), QDir::cleanPath(folder));
    // After the cancelled dialog the plan stays empty.
    QCOMPARE(f.form->Plan().CreditorCount, 0);
}

void TestMainFormDocuments::dialogFiltersShowAsGiven_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown");
    // The displayed text keeps a leading space and a bracketed pattern. The Delete dialog's label
    // says *.KWF while its pattern is *.kwf.
    QTest::newRow("open") << "menuOpen"
                          << " Korvi Files [*.kwf] (*.kwf)";
    QTest::newRow("delete") << "menuDelete"
                            << " Korvi Files [*.KWF] (*.kwf)";
    QTest::newRow("save as") << "menuSaveAs"
                             << "Korvi Files [*.kwf] (*.kwf)";
}

void TestMainFormDocuments::dialogFiltersShowAsGiven()
{
    QFETCH(QString, action);
    QFETCH(QString, shown);
    MainFormFixture f;
    // A creditor is needed for Save As to be enabled; with none it is disabled, as
    // newAsksAndClears shows.
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    QStringList listed;
    QStringList filters;
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        // The type list is the non-native dialog's child named "fileTypeCombo". When no such child
        // exists, nothing is listed and the first check fails.
        if (auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                listed << types->itemText(i);
        filters = d.nameFilters();
        return QString();
    });
    f.action(action.toLatin1().constData())->trigger();
    QCOMPARE(listed, QStringList { shown });
    // nameFilters returns the filter without the leading space, and its (*.kwf) pattern still
    // applies.
    QCOMPARE(filters, QStringList { shown.trimmed() }); // the filter itself still applies
}

void TestMainFormDocuments::saveAndReopen()
{
    MainFormFixture f;
    f.setCreditors({ { "Visa", 18.9, 1000, 50, 35 }, { "Car Loan", 7.5, 9000, 300, 300, 2 } });
    f.form->Plan().PledgeMoney = 75;
    f.form->SetModified();
    const QString path = f.folder + QStringLiteral("saved.kwf");
    km::TMainForm::SetFileChooser(
        [&](QFileDialog& d) { return d.acceptMode() == QFileDialog::AcceptSave ? path : path; });
    f.action("menuSave")->trigger(); // no name yet: Save As
    // The first save writes the full current layout, 1340 bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(1340));
    QVERIFY(!f.form->Plan().PlanModified);
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral(" saved "));

    // A second, separate window opens the file, so nothing carries over from f except the file
    // itself.
    MainFormFixture g;
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    g.action("menuOpen")->trigger();
    QCOMPARE(g.names(), (QStringList { "Visa", "Car Loan" }));
    QCOMPARE(g.form->Plan().PledgeMoney, 75.0);
    QCOMPARE(int(g.form->Plan().CreditorType[2]), 2);
}

void TestMainFormDocuments::namesBeyondAsciiSaveAndReopen_data()
{
    QTest::addColumn<QString>("folder"); // made under the scratch folder
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("onDisk");
    // A typed name without an extension is saved with ".KWF" appended.
    QTest::newRow("letters of the code page") << QString() << QStringLiteral("Plan Gr\u00fc\u00dfe 2027")
                                              << QStringLiteral("Plan Gr\u00fc\u00dfe 2027.KWF");
    // These letters lie outside one 8-bit code page, so the name must reach the disk through the
    // file system's own encoding.
    QTest::newRow("letters beyond it") << QString() << QStringLiteral("Plan \u0141\u00f3d\u017a")
                                       << QStringLiteral("Plan \u0141\u00f3d\u017a.KWF");
    // Only the folder is non-ASCII here, which tests the directory part of the path.
    QTest::newRow("a folder beyond ASCII")
        << QStringLiteral("J\u00fcrgen/") << QStringLiteral("plan") << QStringLiteral("plan.KWF");
}

void TestMainFormDocuments::namesBeyondAsciiSaveAndReopen()
{
    QFETCH(QString, folder);
    QFETCH(QString, typed);
    QFETCH(QString, onDisk);
    MainFormFixture f;
    const QString dir = f.folder + folder;
    QVERIFY(QDir().mkpath(dir));
    f.setCreditors({ { "Visa", 18.9, 1000, 50, 35 }, { "Car Loan", 7.5, 9000, 300, 300, 2 } });
    f.form->SetModified();
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return dir + typed; });
    f.action("menuSaveAs")->trigger();
    QVERIFY(f.ui.messages().empty());
    QVERIFY(!f.form->Plan().PlanModified);
    // On disk under the name typed, in the file system's own bytes.
    QVERIFY(std::filesystem::is_regular_file(NativeBytes(dir + onDisk)));
    // The status text is the base name without ".KWF", padded with a space on each side.
    const QString shown = QStringLiteral(" ") + QFileInfo(onDisk).completeBaseName() + QStringLiteral(" ");
    QCOMPARE(f.text("StatusBarFileName"), shown);
    // The global display name matches the status bar exactly, padding included.
    QCOMPARE(QString::fromStdString(km::Globals().PlanDisplayName), shown);

    // The Open dialog lists it and opens what it lists.
    f.action("menuNew")->trigger();
    QCOMPARE(f.form->Plan().CreditorCount, 0);
    QStringList listed;
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        listed = ListedNames(d, dir);
        // Opens only what the dialog actually lists. If the name is not listed, the empty return
        // cancels and the name check below fails.
        return listed.contains(onDisk) ? dir + onDisk : QString();
    });
    f.action("menuOpen")->trigger();
    QVERIFY2(listed.contains(onDisk), qPrintable(listed.join(QLatin1Char('|'))));
    QVERIFY(f.ui.messages().empty());
    QCOMPARE(f.names(), (QStringList { "Visa", "Car Loan" }));
    QCOMPARE(f.text("StatusBarFileName"), shown);
}

void TestMainFormDocuments::openPlanNamedInUtf8()
{
    MainFormFixture f;
    const QString path = f.folder + QStringLiteral("Mein Plan \u2013 gr\u00fc\u00dfe.kwf");
    WriteAll(path, Document(1340));
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();
    QVERIFY2(
        f.ui.messages().empty(), qPrintable(f.ui.messages().empty() ? QString() : f.ui.messages()[0].text));
    QCOMPARE(f.names(), (QStringList { "Visa", "Car Loan" }));
    // The base name keeps the en dash and the umlauts, between spaces.
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral(" Mein Plan \u2013 gr\u00fc\u00dfe "));

    // Saved back to the same file, not beside it.
    f.form->SetModified();
    f.action("menuSave")->trigger();
    QVERIFY(!f.form->Plan().PlanModified);
    // A single .kwf in the folder shows that Save wrote to the opened file's own path rather than
    // a re-encoded one beside it.
    QCOMPARE(QDir(f.folder).entryList({ QStringLiteral("*.kwf") }, QDir::Files),
        QStringList { QFileInfo(path).fileName() });
}

void TestMainFormDocuments::saveWithNothingToSave()
{
    MainFormFixture f;
    bool asked = false;
    km::TMainForm::SetFileChooser([&](QFileDialog&) {
        asked = true;
        return QString();
    });
    // Calls the click handlers directly, since the menu items are disabled with no creditors.
    f.form->menuSaveClick();
    f.form->menuSaveAsClick();
    QVERIFY(!asked);
    const auto msgs = f.ui.messages();
    QCOMPARE(int(msgs.size()), 2);
    // Save and Save As give differently worded messages, and each one beeps.
    QCOMPARE(msgs[0].text, QStringLiteral("There are no records to save at this time."));
    QCOMPARE(msgs[1].text, QStringLiteral("There are no records to save."));
    QCOMPARE(f.ui.beeps().size(), size_t(2));
}

void TestMainFormDocuments::failingSaveKeepsOldFile()
{
    MainFormFixture f;
    const QString path = f.folder + QStringLiteral("locked.kwf");
    const QByteArray old = Document(1340);
    WriteAll(path, old);
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return path; });
    f.action("menuOpen")->trigger();
    // Changes the opened plan so Save has something new to write.
    f.setCreditors({ { "Changed", 9, 10, 10, 10 } });
    f.form->SetModified();
    f.ui.clear();
    {
        // The 1340-byte file cannot be written under a 100-byte limit.
        FileSizeLimit limit(100); // no file can grow past 100 bytes, whoever runs the test
        f.action("menuSave")->trigger();
    }
    // The old bytes survive the failed write, and the plan stays modified.
    QCOMPARE(ReadAll(path), old);
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(int(f.ui.messages().size()), 1);
    QCOMPARE(f.ui.messages()[0].type, km::MsgDlgType::Error);
    QVERIFY(f.ui.messages()[0].text.contains(QStringLiteral("locked.kwf")));

    // Closing after such a failure keeps the window, and the plan.
    f.ui.clear();
    // The close question is answered Yes, so closing tries to save and fails under the limit.
    f.ui.answerMessage(km::mrYes);
    f.form->show();
    {
        FileSizeLimit limit(100);
        // A failed save cancels the close, so close() returns false.
        QVERIFY(!f.form->close());
    }
    QVERIFY(f.form->isVisible());
    QCOMPARE(ReadAll(path), old);
    // Hidden files are counted too, so a leftover temporary file would raise the count.
    QCOMPARE(QDir(f.folder).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
}

void TestMainFormDocuments::saveAsNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    // A .kwf extension in any letter case is kept as typed.
    QTest::newRow("lower case kept") << "plan.kwf"
                                     << "plan.kwf";
    QTest::newRow("mixed case kept") << "plan.Kwf"
                                     << "plan.Kwf";
    QTest::newRow("upper case") << "plan.KWF"
                                << "plan.KWF";
    // Any other extension, or none, becomes .KWF.
    QTest::newRow("other extension") << "plan.txt"
                                     << "plan.KWF";
    QTest::newRow("no extension") << "plan"
                                  << "plan.KWF";
    // Only the last suffix is replaced: "my.plan.v2" becomes "my.plan.KWF".
    QTest::newRow("dots in the name") << "my.plan.v2"
                                      << "my.plan.KWF";
}

void TestMainFormDocuments::saveAsNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // The static name rule is checked on its own first. The dot in the "/a.b/" folder must not
    // count as the file's extension.
    QCOMPARE(
        km::TMainForm::PlanFileNameFor(QStringLiteral("/a.b/") + chosen), QStringLiteral("/a.b/") + written);
    MainFormFixture f;
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        // QCOMPARE returns from the function it is in when it fails, so it needs the void inner
        // lambda inside a chooser that returns a QString.
        [&] { QCOMPARE(d.windowTitle(), QStringLiteral("Save File As")); }();
        return f.folder + chosen;
    });
    f.action("menuSaveAs")->trigger();
    // Filters the folder listing to names containing "plan", so only the written file should
    // remain.
    QCOMPARE(QDir(f.folder).entryList({ QStringLiteral("*.*") }, QDir::Files).filter(QStringLiteral("plan")),
        QStringList { written });
    // The plan takes the adjusted name, not the one chosen.
    QCOMPARE(QString::fromStdString(f.form->Plan().PlanFileName), f.folder + written);
}

void TestMainFormDocuments::saveAsAsksBeforeReplacingRenamedTarget()
{
    MainFormFixture f;
    const QString other = f.folder + QStringLiteral("plan.KWF");
    const QByteArray keep = Document(1340);
    WriteAll(other, keep);
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    // plan.txt becomes plan.KWF, which already exists, so Save As asks before replacing it.
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return f.folder + QStringLiteral("plan.txt"); });
    f.ui.answerMessage(km::mrNo);
    f.action("menuSaveAs")->trigger();
    QCOMPARE(ReadAll(other), keep);
    QCOMPARE(int(f.ui.messages().size()), 1);
    QVERIFY(f.ui.messages()[0].text.startsWith(QStringLiteral("plan.KWF already exists")));
    // With No, nothing is written and the plan gets no file name.
    QVERIFY(f.form->Plan().PlanFileName.empty());
    f.ui.answerMessage(km::mrYes);
    f.action("menuSaveAs")->trigger();
    // With Yes, the existing file is overwritten and the plan is no longer modified.
    QVERIFY(ReadAll(other) != keep);
    QVERIFY(!f.form->Plan().PlanModified);
}

void TestMainFormDocuments::newAsksAndClears()
{
    MainFormFixture f;
    // The pound sign shows up in the cleared balance total, as £0.00.
    f.form->UsePoundSign();
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 }, { "Store", 21, 200, 20, 20 } });
    f.form->SetModified();
    f.ui.answerMessage(km::mrNo);
    f.action("menuNew")->trigger();
    QCOMPARE(f.ui.messages()[0].text,
        QStringLiteral("Changes have been made.  Do you wish to save these changes?"));
    QCOMPARE(f.form->Plan().CreditorCount, 0);
    // Columns 0 to 5 of the second row are all emptied.
    for (int c = 0; c < 6; ++c)
        QCOMPARE(f.form->Cell(c, 1), QString());
    QCOMPARE(f.text("TotalBarCreditors"), QStringLiteral("0"));
    QCOMPARE(f.text("TotalBarBalance"), QStringLiteral("\u00a30.00 "));
    QVERIFY(!f.form->Plan().PlanModified);
    // With no creditors, Save As and the Individual button are disabled.
    QVERIFY(!f.action("menuSaveAs")->isEnabled());
    QVERIFY(!f.child<QPushButton>("IndividualBtn")->isEnabled());
}

void TestMainFormDocuments::deleteAsksFirst()
{
    MainFormFixture f;
    const QString path = f.folder + QStringLiteral("gone.kwf");
    WriteAll(path, Document(1340));
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        [&] { QCOMPARE(d.windowTitle(), QStringLiteral("Delete File")); }();
        return path;
    });
    // Cancel keeps the file. The question offers only Yes and Cancel.
    f.ui.answerMessage(km::mrCancel);
    f.action("menuDelete")->trigger();
    QVERIFY(QFileInfo::exists(path));
    QCOMPARE(f.ui.messages()[0].text, QStringLiteral("Are you sure you want to delete gone.kwf"));
    QCOMPARE(f.ui.messages()[0].buttons, unsigned(km::mbYes | km::mbCancel));
    // The same chooser path with Yes removes the file.
    f.ui.answerMessage(km::mrYes);
    f.action("menuDelete")->trigger();
    QVERIFY(!QFileInfo::exists(path));
}

void TestMainFormDocuments::closeQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    // Yes saves to the plan's file name and closes. No closes without writing. Cancel keeps the
    // window open.
    QTest::newRow("Yes") << int(km::mrYes) << true << true;
    QTest::newRow("No") << int(km::mrNo) << true << false;
    QTest::newRow("Cancel") << int(km::mrCancel) << false << false;
}

void TestMainFormDocuments::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    MainFormFixture f;
    const QString path = f.folder + QStringLiteral("budget.kwf");
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 } });
    f.form->Plan().PlanFileName = path.toStdString();
    f.form->SetModified();
    f.form->show();
    f.ui.answerMessage(answer);
    // close() returns whether the window closed, and the question names the file.
    QCOMPARE(f.form->close(), closes);
    QCOMPARE(f.ui.messages()[0].text, QStringLiteral("Save changes to budget.kwf?"));
    QCOMPARE(f.ui.messages()[0].buttons, unsigned(km::mbYes | km::mbNo | km::mbCancel));
    // The file exists only if Yes saved it.
    QCOMPARE(QFileInfo::exists(path), saved);

    // Nothing to lose: no question.
    MainFormFixture g;
    g.form->show();
    QVERIFY(g.form->close());
    QVERIFY(g.ui.messages().empty());
}

void TestMainFormDocuments::yesWithoutASaveKeepsThePlan_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs"); // what becomes of the Save As that Yes runs
    QTest::addColumn<bool>("goesOn");
    for (const char* command : { "new", "open", "close" }) {
        // Each command is tried with three ways the Save As behind Yes can fail to save, plus a
        // plain No.
        QTest::addRow("%s, Yes, Save As cancelled", command)
            << command << int(km::mrYes) << QStringLiteral("cancelled") << false;
        QTest::addRow("%s, Yes, the write fails", command)
            << command << int(km::mrYes) << QStringLiteral("write fails") << false;
        QTest::addRow("%s, Yes, replace? No", command)
            << command << int(km::mrYes) << QStringLiteral("replace? No") << false;
        // Only No lets the command go on.
        QTest::addRow("%s, No", command) << command << int(km::mrNo) << QString() << true;
    }
}

void TestMainFormDocuments::yesWithoutASaveKeepsThePlan()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, goesOn);
    // The write-fails row chooses kept.kwf but saves under the 100-byte limit, so no file can be
    // written.
    const bool writeFails = saveAs == QLatin1String("write fails"); // a name, but no file can be written
    const bool replace = saveAs == QLatin1String("replace? No"); // kept.txt, where kept.KWF is
    MainFormFixture f;
    const QString other = f.folder + QStringLiteral("other.kwf");
    WriteAll(other, Document(1340));
    // Exists only in the replace row, as the target that kept.txt is renamed to.
    const QString existing = f.folder + QStringLiteral("kept.KWF");
    if (replace)
        WriteAll(existing, Document(1340));
    f.setCreditors({ { "Unsaved", 18, 1000, 50, 35 } });
    f.form->SetModified();
    f.form->show();
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        // The Open dialog, reached only when the command goes on, returns other.kwf.
        if (d.acceptMode() == QFileDialog::AcceptOpen)
            return other;
        if (replace)
            return f.folder + QStringLiteral("kept.txt");
        // An empty string cancels the Save As. Rows other than write-fails and replace take this
        // branch.
        return writeFails ? f.folder + QStringLiteral("kept.kwf") : QString();
    });
    f.ui.answerMessage(answer);
    // Two scripted answers, used in order: Yes to the save question, then No to the replace
    // question.
    if (replace)
        f.ui.answerMessage(km::mrNo);
    bool closed = false;
    {
        // The limit exists only in the write-fails row, and it ends before the file checks below.
        std::optional<FileSizeLimit> limit;
        if (writeFails)
            limit.emplace(100);
        closed = RunAskingCommand(f, command);
    }
    QCOMPARE(f.ui.messages()[0].text,
        QStringLiteral("Changes have been made.  Do you wish to save these changes?"));
    if (writeFails) {
        QCOMPARE(int(f.ui.messages().size()), 2);
        QCOMPARE(f.ui.messages()[1].type, km::MsgDlgType::Error);
    }
    if (replace) {
        QCOMPARE(int(f.ui.messages().size()), 2);
        QVERIFY(f.ui.messages()[1].text.startsWith(QStringLiteral("kept.KWF already exists")));
        QCOMPARE(ReadAll(existing), Document(1340));
    } else {
        QVERIFY(!QFileInfo::exists(existing));
    }
    // A failed or cancelled Save As leaves no kept.kwf behind.
    QVERIFY(!QFileInfo::exists(f.folder + QStringLiteral("kept.kwf")));
    if (goesOn) {
        // After No, close must have closed, while New or Open must have replaced the unsaved plan.
        QVERIFY(command == QLatin1String("close") ? closed : f.names() != QStringList { "Unsaved" });
        return;
    }
    QVERIFY(!closed);
    QVERIFY(f.form->isVisible());
    QCOMPARE(f.names(), QStringList { "Unsaved" });
    QCOMPARE(f.form->Plan().CreditorCount, 1);
    QVERIFY(f.form->Plan().PlanModified);
    // A failed Save As gives the plan no file name, so the status bar shows two spaces.
    QVERIFY(f.form->Plan().PlanFileName.empty());
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral("  "));
}

void TestMainFormDocuments::cancelOrEscAtTheSaveQuestionKeepsThePlan_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("esc"); // else Cancel, scripted
    for (const char* command : { "new", "open", "close" }) {
        // Cancel on closing is covered by closeQuestion, so only Esc is added for close.
        if (QLatin1String(command) != QLatin1String("close")) // Cancel on closing: closeQuestion
            QTest::addRow("%s, Cancel", command) << command << false;
        QTest::addRow("%s, Esc", command) << command << true;
    }
}

void TestMainFormDocuments::cancelOrEscAtTheSaveQuestionKeepsThePlan()
{
    QFETCH(QString, command);
    QFETCH(bool, esc);
    MainFormFixture f;
    const QString other = f.folder + QStringLiteral("other.kwf");
    WriteAll(other, Document(1340));
    // The plan is first saved as Budget.KWF, so the save question names this file.
    const QString budget = f.folder + QStringLiteral("Budget.KWF");
    f.setCreditors({ { "Visa", 18, 1000, 50, 35 }, { "Store", 21, 200, 20, 20 } });
    bool openDialog = false;
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        if (d.acceptMode() == QFileDialog::AcceptSave)
            return budget;
        openDialog = true;
        return other;
    });
    // Save As runs first, so the plan has a file name. The move below then makes it modified
    // again.
    f.action("menuSaveAs")->trigger();
    f.form->SetRow(1);
    // Moving row 1 up swaps the two creditors, giving the order Store, Visa.
    f.child<QPushButton>("btnMoveUp")->click();
    QVERIFY(f.form->Plan().PlanModified);
    // The file as saved, before the move, for the check that the answer wrote nothing.
    const QByteArray saved = ReadAll(budget);
    f.form->show();

    QString text;
    QMessageBox::StandardButtons buttons;
    if (esc) {
        // The real box: Esc gives whatever its escape button is.
        km::SetUiBackend(nullptr);
        WhenShown<QMessageBox>([&](QMessageBox* box) {
            text = box->text();
            buttons = box->standardButtons();
            QTest::keyClick(box, Qt::Key_Escape);
        });
    } else {
        f.ui.answerMessage(km::mrCancel);
    }
    const bool closed = RunAskingCommand(f, command);
    // Restores the scripted backend before the checks.
    km::SetUiBackend(&f.ui);

    // Cancel or Esc stops the command before any Open dialog appears.
    QVERIFY(!openDialog);
    QVERIFY(!closed);
    QVERIFY(f.form->isVisible());
    // The moved order, the file name and the modified state are all kept.
    QCOMPARE(f.names(), (QStringList { "Store", "Visa" }));
    QCOMPARE(f.form->Plan().CreditorCount, 2);
    QCOMPARE(QString::fromStdString(f.form->Plan().PlanFileName), budget);
    QCOMPARE(f.text("StatusBarFileName"), QStringLiteral(" Budget "));
    QVERIFY(f.form->Plan().PlanModified);
    QCOMPARE(f.text("StatusBarModified"), QStringLiteral("Modified"));
    QVERIFY(f.action("menuSave")->isEnabled());
    // The file on disk is still the version saved before the move.
    QCOMPARE(ReadAll(budget), saved);

    if (!esc) {
        QCOMPARE(int(f.ui.messages().size()), 1);
        text = f.ui.messages()[0].text;
        // The scripted path checks the button set through the backend's own flags, and the Esc
        // path through QMessageBox buttons.
        QCOMPARE(f.ui.messages()[0].buttons, unsigned(km::mbYes | km::mbNo | km::mbCancel));
    } else {
        QCOMPARE(buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    QCOMPARE(text, QStringLiteral("Save changes to Budget.KWF?"));
}

void TestMainFormDocuments::saveAsStartsWhereAFileWasLastChosen()
{
    MainFormFixture f; // the Open dialog starts in the program's folder, f.folder
    const QString plans = f.folder + QStringLiteral("plans/");
    const QString elsewhere = f.folder + QStringLiteral("elsewhere/");
    QVERIFY(QDir().mkpath(plans));
    QVERIFY(QDir().mkpath(elsewhere));
    WriteAll(plans + QStringLiteral("budget.kwf"), Document(1340));

    // The Open dialog is given the plan's whole path, typed.
    QString openedIn;
    // Records the folder the Open dialog starts in, and returns a full path into plans/.
    km::TMainForm::SetFileChooser([&](QFileDialog& d) {
        openedIn = d.directory().absolutePath();
        return plans + QStringLiteral("budget.kwf");
    });
    f.action("menuOpen")->trigger();
    QCOMPARE(QDir::cleanPath(openedIn), QDir::cleanPath(f.folder));
    QCOMPARE(f.names(), (QStringList { "Visa", "Car Loan" }));

    // Save As then gets a bare name, which the dialog puts in the folder it shows.
    QString offered;
    // Records the text in the dialog's name field. It then returns a bare name joined to the
    // folder the dialog is showing, as if typed there.
    const auto saveAs = [&](const QString& name) {
        km::TMainForm::SetFileChooser([&offered, name](QFileDialog& d) {
            offered = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            return d.directory().absoluteFilePath(name);
        });
        f.action("menuSaveAs")->trigger();
    };
    saveAs(QStringLiteral("copy"));
    // The bare name "copy" was saved into plans/, with .KWF added.
    QVERIFY(QFileInfo::exists(plans + QStringLiteral("copy.KWF")));
    QCOMPARE(QString::fromStdString(f.form->Plan().PlanFileName), plans + QStringLiteral("copy.KWF"));
    // No earlier Save As, so the name field starts empty.
    QCOMPARE(offered, QString());

    // A Save As into another folder: the next one starts there, offering that name.
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return elsewhere + QStringLiteral("moved.KWF"); });
    // A Save As into elsewhere/ moves where the next Save As starts.
    f.action("menuSaveAs")->trigger();
    QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("moved.KWF")));
    saveAs(QStringLiteral("again"));
    QVERIFY(QFileInfo::exists(elsewhere + QStringLiteral("again.KWF")));
    // The name field offers the last name chosen in a Save As, as it was chosen.
    QCOMPARE(offered, QStringLiteral("moved.KWF"));

    // An Open from the first folder: Save As goes back there.
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return plans + QStringLiteral("budget.kwf"); });
    // Opening from plans/ moves the next Save As back there. The name field still offers "again",
    // the last Save As name.
    f.action("menuOpen")->trigger();
    saveAs(QStringLiteral("back"));
    QVERIFY(QFileInfo::exists(plans + QStringLiteral("back.KWF")));
    QCOMPARE(offered, QStringLiteral("again"));
    // Nothing was ever saved into the program folder itself.
    QCOMPARE(QDir(f.folder).entryList({ QStringLiteral("*.KWF"), QStringLiteral("*.kwf") }, QDir::Files),
        QStringList());
}

void TestMainFormDocuments::savedFileHoldsNoEarlierNames_data()
{
    QTest::addColumn<bool>("afterNew"); // else the last creditor is deleted
    QTest::newRow("a new plan after a longer one") << true;
    QTest::newRow("the last creditor deleted") << false;
}

void TestMainFormDocuments::savedFileHoldsNoEarlierNames()
{
    QFETCH(bool, afterNew);
    MainFormFixture f;
    const QString first = f.folder + QStringLiteral("cards.kwf");
    const QString second = f.folder + QStringLiteral("sent.kwf");
    std::vector<Creditor> list;
    QStringList cards;
    // Six names, the last two ending at slots 4 and 5. "WWWWWWWWWWWW" fills a 13-byte slot
    // completely: 1 + 12.
    for (const char* name :
        { "Student Loan", "Home Depot W", "Credit Union", "WWWWWWWWWWWW", "PayPal Cred", "MasterCard 2" }) {
        list.push_back({ name, 18, 1000, 50, 35 });
        cards << QLatin1String(name);
    }
    f.setCreditors(list);
    QString target = first;
    km::TMainForm::SetFileChooser([&](QFileDialog&) { return target; });
    f.action("menuSaveAs")->trigger();
    // Reopens the just-saved file through the same chooser; the saved plan is unmodified, so there
    // is no question.
    f.action("menuOpen")->trigger();
    QCOMPARE(f.names(), cards);

    QStringList gone;
    QByteArray kept;
    if (afterNew) {
        f.action("menuNew")->trigger();
        f.setCreditors({ { "BigLoans", 7, 20000, 400, 400, 2 } });
        gone = cards;
        // The one slot holds length 8, the name, and 4 zero bytes: 1 + 8 + 4 = 13.
        kept = QByteArray(1, 8) + "BigLoans" + QByteArray(4, '\0');
    } else {
        // Row 5 is the sixth and last creditor, "MasterCard 2".
        f.form->SetRow(5);
        f.child<QPushButton>("btnDelete")->click();
        gone = QStringList { "MasterCard 2" };
        // The new last slot holds length 11, "PayPal Cred", and 1 zero byte: 1 + 11 + 1 = 13.
        kept = QByteArray(1, 11) + "PayPal Cred" + QByteArray(1, '\0');
    }
    f.form->SetModified();
    target = second;
    f.action("menuSaveAs")->trigger();
    const QByteArray bytes = ReadAll(second);
    QCOMPARE(bytes.size(), 1340);
    // No earlier name may survive anywhere in the 1340 bytes.
    for (const QString& name : gone)
        QVERIFY2(!bytes.contains(name.toLatin1()), qPrintable(name));
    const int count = afterNew ? 1 : 5;
    // The last used slot starts at 20 + 13 * (count - 1): 72 for count 5, and 20 for count 1.
    QCOMPARE(bytes.mid(20 + 13 * (count - 1), 13), kept);
    // Every slot after the last used one is zero. For count 5 that is 325 bytes from offset 85, up
    // to the end of the 390-byte name area.
    QCOMPARE(bytes.mid(20 + 13 * count, 390 - 13 * count), QByteArray(390 - 13 * count, '\0'));
}

KM_GUI_TEST_MAIN(TestMainFormDocuments)
#include "tst_mainform_documents.moc"
