// Long drop-down lists open to the rows their window asks for, with a scroll
// bar, under the style the program installs.
#include "GuiTestMain.h"
#include "MainFormFixture.h"

#include "calculators/ui/TCalcMgrForm.h"
#include "common/CalculatorKind.h"
#include "planner/ui/TfrmKDialADate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

using kmtest::MainFormFixture;

namespace {

// The window under test; the fixture keeps the main window's scratch folder.
struct Opened {
    std::unique_ptr<MainFormFixture> fixture;
    std::unique_ptr<QWidget> window;
    QWidget* get() const { return window ? window.get() : fixture->form.get(); }
};

using OpenWindow = std::function<Opened()>;

} // namespace

Q_DECLARE_METATYPE(OpenWindow)

class TestDropDownLists : public QObject {
    Q_OBJECT
private slots:
    void listOpensToItsRows_data();
    void listOpensToItsRows();
};

void TestDropDownLists::listOpensToItsRows_data()
{
    QTest::addColumn<OpenWindow>("open");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("minItems"); // at least this many entries in the list
    QTest::addColumn<int>("rows");

    const OpenWindow mainWindow = [] { return Opened { std::make_unique<MainFormFixture>(), nullptr }; };
    QTest::newRow("start month") << mainWindow << "cboxStartMonth" << 12 << 12;
    QTest::newRow("start year") << mainWindow << "cboxStartYear" << 36 << 7;
    QTest::newRow("Dial-A-Date months") << OpenWindow([] {
        return Opened { nullptr,
            std::make_unique<km::TfrmKDialADate>(km::DialADateInput { 61, 30, 1, 2024 }) };
    }) << "ComboBox1" << 61 << 16;
    QTest::newRow("calculator years") << OpenWindow([] {
        return Opened { nullptr, std::make_unique<km::TCalcMgrForm>(km::NormalCalcKind(1), '$') };
    }) << "YearBox" << 101 << 10;
}

void TestDropDownLists::listOpensToItsRows()
{
    QFETCH(OpenWindow, open);
    QFETCH(QString, list);
    QFETCH(int, minItems);
    QFETCH(int, rows);

    const Opened opened = open();
    QWidget* window = opened.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* box = window->findChild<QComboBox*>(list);
    QVERIFY(box);
    QVERIFY(!box->isEditable());
    QVERIFY(box->count() >= minItems);
    QCOMPARE(box->maxVisibleItems(), rows);

    box->showPopup();
    QAbstractItemView* view = box->view();
    QTRY_VERIFY(view->isVisible());
    const int rowHeight = view->visualRect(box->model()->index(0, 0)).height();
    QVERIFY(rowHeight > 0);
    QCOMPARE(view->viewport()->height() / rowHeight, rows);
    // A list longer than its rows scrolls; one that fits shows no bar.
    QCOMPARE(view->verticalScrollBar()->isVisible(), box->count() > rows);
    box->hidePopup();
}

KM_GUI_TEST_MAIN(TestDropDownLists)
#include "tst_dropdownlists.moc"
