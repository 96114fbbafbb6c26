/*
 * Main window of the debt planner. A top row of lists and a button holds the plan header (start
 * month and year, payoff strategy, pledge money, plan type), and a 30-row table lists creditors
 * beside buttons that edit it and open the analysis and repayment screens. The table's rows are
 * 0-based, while m_plan's creditor arrays are 1-based, so row r holds creditor r+1. Work that
 * needs ordered data goes from the table through GridToArrays into the arrays, is packed into
 * PlanRecord, sorted there, unpacked, and written back with ArraysToGrid before a screen receives
 * the record. The constructor builds every widget before FormCreate fills them, because FormCreate
 * and its helpers write straight into those widgets.
 */
#include "planner/ui/TMainForm.h"

#include "calculators/ui/CalcMgr.h"
#include "common/Dates.h"
#include "common/Globals.h"
#include "common/ProgramFolder.h"
#include "common/TextHelpers.h"
#include "planner/core/EngineMath.h"
#include "planner/core/Real6.h"
#include "planner/core/Strategies.h"
#include "planner/ui/KorviIt.h"
#include "planner/ui/TAboutBox.h"
#include "planner/ui/TCreditorInfo.h"
#include "planner/ui/WebLinks.h"
#include "planner/ui/Whatif1.h"
#include "platform/Dialogs.h"
#include "platform/FitText.h"
#include "platform/FormWidgets.h"
#include "platform/QtText.h"
#include "platform/ScreenPlacement.h"
#include "platform/UiFont.h"
#include "platform/reportlibrary/ReportLibrary.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace km {

namespace {

    // Row r of the table shows creditor r+1; the table never grows beyond these rows.
    constexpr int kGridRows = 30;
    // Columns: 0 creditor number, 1 name, 2 APR, 3 balance, 4 payment, 5 minimum payment (hidden).
    constexpr int kGridCols = 6;
    const QColor kLightYellow(255, 255, 232); // 15269887 as the form stores it

    // A function-local static shared by every TMainForm. It starts empty, which makes ChooseFile
    // run the real dialog.
    TMainForm::FileChooser& Chooser()
    {
        static TMainForm::FileChooser chooser;
        return chooser;
    }

    // Builds one top-panel list. Callers pass the visible-row count, so the month list shows all
    // 12 entries without a scroll bar.
    QComboBox* MakeList(QWidget* parent, const char* name, const QStringList& items, int visibleRows,
        QRect geometry, const QString& hint)
    {
        auto* c = Named(new QComboBox(parent), name);
        c->addItems(items);
        c->setMaxVisibleItems(visibleRows);
        c->setGeometry(geometry);
        c->setFocusPolicy(Qt::ClickFocus); // none of the top panel takes the focus by Tab
        c->setToolTip(hint);
        return c;
    }

    // The table always shows its current row selected, whatever moved it:
    // the row-number column cannot be selected, so a move into it (Left, a
    // click on the number) would otherwise leave no row drawn, and Ctrl+click
    // or Ctrl+Space would unselect the row that Edit and Delete act on.
    void KeepCurrentRowSelected(QTableWidget* grid)
    {
        QItemSelectionModel* sm = grid->selectionModel();
        // Makes (0,1) current when nothing is. It keeps the selection only if that selection is
        // non-empty, lies entirely on the current row and covers the row's selectable cells;
        // otherwise it reselects the whole current row. Example: Ctrl+click on selected row 2
        // empties the selection, so row 2 is selected again. The select call fires
        // selectionChanged once more, but the check then passes, so the handlers stop there.
        const auto mend = [grid, sm] {
            QModelIndex current = sm->currentIndex();
            if (!current.isValid()) {
                current = grid->model()->index(0, 1);
                sm->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
            }
            const QModelIndexList selected = sm->selectedIndexes();
            const bool onlyCurrentRow = !selected.isEmpty()
                && std::all_of(selected.begin(), selected.end(),
                    [&](const QModelIndex& i) { return i.row() == current.row(); })
                && sm->isRowSelected(current.row(), {});
            if (!onlyCurrentRow)
                sm->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        };
        // Wired to both signals because a current-cell move and a selection change can each happen
        // without the other.
        QObject::connect(sm, &QItemSelectionModel::currentChanged, grid, mend);
        QObject::connect(sm, &QItemSelectionModel::selectionChanged, grid, mend);
    }

    // The "Start Here" arrow, drawn rather than shipped as a bitmap.
    QPixmap ArrowPicture()
    {
        // 24×24 transparent pixmap. The path traces a shaft from x 2 to 12 between y 9 and 15,
        // then a head from x 12 to its tip at (22,12), filled white.
        QPixmap pm(24, 24);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(2, 9);
        path.lineTo(12, 9);
        path.lineTo(12, 3);
        path.lineTo(22, 12);
        path.lineTo(12, 21);
        path.lineTo(12, 15);
        path.lineTo(2, 15);
        path.closeSubpath();
        p.fillPath(path, Qt::white);
        return pm;
    }

} // namespace

// Replaces the shared chooser for every main window; an empty function brings back the real
// dialog.
void TMainForm::SetFileChooser(FileChooser chooser)
{
    Chooser() = std::move(chooser);
}

// A set chooser takes the place of the dialog entirely. Otherwise an empty string means cancelled
// or nothing picked, and only the first selected file is returned.
QString TMainForm::ChooseFile(QFileDialog& dlg)
{
    if (Chooser())
        return Chooser()(dlg);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().constFirst();
}

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setFont(UiFont(9));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // The client area is 626×402 pixels; the top panel (55) and middle panel (347) together fill
    // that height.
    client->setFixedSize(626, 421 - 19);
    setCentralWidget(client);
    BuildTopPanel();
    BuildMiddlePanel();
    BuildStatusBar();
    BuildMenus();
    // FormCreate runs only after every Build step, because it writes into the lists, status bar
    // labels and menu items those steps create.
    FormCreate();
    // Fixed to the size hint taken after the menu bar and status bar exist, so the window includes
    // them and cannot be resized.
    setFixedSize(sizeHint());
    CentreOnScreen(this);
    // One creditor dialog, created after the form is built and owned by it as a child widget.
    m_creditorInfo = new TCreditorInfo(this);
}

TMainForm::~TMainForm() = default;

void TMainForm::BuildTopPanel()
{
    QWidget* client = centralWidget();
    TopPanel1 = MakePanel(client, "TopPanel1", QRect(0, 0, 626, 55));
    TopPanel1->setFrameShape(QFrame::Panel);
    TopPanel1->setFrameShadow(QFrame::Raised);

    TopPanelLabels = MakePanel(TopPanel1, "TopPanelLabels", QRect(2, 2, 622, 22));
    const int x0 = 8;
    TopPanelLabelMonth = MakeLabel(TopPanelLabels, "TopPanelLabelMonth", QStringLiteral("Start Month "),
        QRect(x0, 2, 120, 18), Qt::AlignRight | Qt::AlignVCenter);
    TopPanelLabelStrategy = MakeLabel(TopPanelLabels, "TopPanelLabelStrategy",
        QStringLiteral("Payoff Strategy "), QRect(x0 + 128, 2, 180, 18), Qt::AlignRight | Qt::AlignVCenter);
    TopPanelLabelPledge = MakeLabel(TopPanelLabels, "TopPanelLabelPledge", QStringLiteral("Pledge Money "),
        QRect(x0 + 316, 2, 140, 18), Qt::AlignRight | Qt::AlignVCenter);
    TopPanelLabelPlan = MakeLabel(TopPanelLabels, "TopPanelLabelPlan", QStringLiteral("Repayment Plan "),
        QRect(x0 + 464, 2, 144, 18), Qt::AlignRight | Qt::AlignVCenter);

    QStringList months;
    for (int m = 1; m <= 12; ++m)
        months << QString::fromLatin1(MonthAbbrev(m));
    // From 1990 to ten years past today, so a plan can start now and later;
    // never shorter than the list older plans were written with (to 2025).
    QStringList years;
    // The last listed year is ten years after the current one, but never earlier than 2025. A
    // current year near the top of the clamp still ends the list at 9999, keeping every year four
    // digits long.
    const int lastYear = std::clamp(CurrentYear() + 10, 2025, 9999);
    for (int y = 1990; y <= lastYear; ++y)
        years << QString::number(y);
    QStringList strategies;
    for (const std::string_view name : StrategyListNames)
        strategies << ToQ(name);

    cboxStartMonth = MakeList(TopPanel1, "cboxStartMonth", months, 12, QRect(x0 + 2, 26, 58, 24),
        QStringLiteral("Month you start your repayment plan"));
    cboxStartYear = MakeList(TopPanel1, "cboxStartYear", years, 7, QRect(x0 + 64, 26, 62, 24),
        QStringLiteral("Year you start your repayment plan"));
    // The list order is StrategyListNames' order, so a list index is the PayoffStrategy value
    // itself; cboxStrategyChange depends on this.
    cboxStrategy = MakeList(TopPanel1, "cboxStrategy", strategies, kStrategyCount,
        QRect(x0 + 134, 26, 176, 24), QStringLiteral("Entries sorted by annual percentage rate"));
    // Placeholder caption until ShowPlanHeader writes the plan's own amount and currency symbol.
    btnPledgeMoney
        = MakeButton(TopPanel1, "btnPledgeMoney", QStringLiteral("$0"), QRect(x0 + 356, 25, 100, 26));
    btnPledgeMoney->setToolTip(QStringLiteral("Click to change Pledge Money amount"));
    btnPledgeMoney->setFocusPolicy(Qt::ClickFocus);
    // Index 0 and 1 are PlanType 0 and 1; ShowPlanHeader and cboxPlanChange map them one to one.
    cboxPlan = MakeList(TopPanel1, "cboxPlan", { QStringLiteral("Immediate"), QStringLiteral("Deferred") }, 2,
        QRect(x0 + 508, 26, 100, 24), QStringLiteral("Pledge Money used immediately"));

    // "activated" fires on the user's choice only, as the handlers expect.
    connect(cboxStartMonth, &QComboBox::activated, this, [this] { cboxStartMonthChange(); });
    connect(cboxStartYear, &QComboBox::activated, this, [this] { cboxStartYearChange(); });
    connect(cboxStrategy, &QComboBox::activated, this, [this] { cboxStrategyChange(); });
    connect(cboxPlan, &QComboBox::activated, this, [this] { cboxPlanChange(); });
    connect(btnPledgeMoney, &QPushButton::clicked, this, [this] { btnPledgeMoneyClick(); });
}

void TMainForm::BuildMiddlePanel()
{
    QWidget* client = centralWidget();
    // 421 − 19 − 55 = 347 pixels high, the same 347 from which the box height below is derived.
    MiddlePanel = MakePanel(client, "MiddlePanel", QRect(0, 55, 626, 421 - 19 - 55));
    MiddlePanel->setAutoFillBackground(true);

    // Column headings over the table.
    QFrame* headings = MakePanel(MiddlePanel, "StringGridLabels", QRect(8, 6, 431, 20));
    headings->setAutoFillBackground(true);
    headings->setFrameShape(QFrame::Panel);
    headings->setFrameShadow(QFrame::Raised);
    MakeLabel(headings, "StringGridLabelCreditorName", QStringLiteral("Creditor Name"), QRect(26, 1, 139, 18),
        Qt::AlignCenter);
    MakeLabel(headings, "StringGridLabelAPR", QStringLiteral("APR"), QRect(166, 1, 41, 18), Qt::AlignCenter);
    MakeLabel(headings, "StringGridLabelCurrentBalance", QStringLiteral("Current Balance"),
        QRect(208, 1, 102, 18), Qt::AlignCenter);
    MakeLabel(headings, "StringGridLabelMonthlyPmt", QStringLiteral("Monthly Payment"),
        QRect(311, 1, 102, 18), Qt::AlignCenter);
    for (auto* heading : headings->findChildren<QLabel*>())
        FitLabelText(heading);

    // Each cell gets its own item below, so Cell and SetCell always find one inside 30×6.
    sgridCreditorInfo = new QTableWidget(kGridRows, kGridCols, MiddlePanel);
    sgridCreditorInfo->setObjectName(QStringLiteral("sgridCreditorInfo"));
    sgridCreditorInfo->setFont(UiFont(8));
    sgridCreditorInfo->horizontalHeader()->hide();
    sgridCreditorInfo->verticalHeader()->hide();
    sgridCreditorInfo->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sgridCreditorInfo->verticalHeader()->setDefaultSectionSize(22);
    sgridCreditorInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgridCreditorInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgridCreditorInfo->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgridCreditorInfo->setSelectionMode(QAbstractItemView::SingleSelection);
    sgridCreditorInfo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab go on to the next and previous control, not cell.
    sgridCreditorInfo->setTabKeyNavigation(false);
    sgridCreditorInfo->setWordWrap(false);
    // The cells pad amounts with blanks to line them up; clip, never elide.
    sgridCreditorInfo->setTextElideMode(Qt::ElideNone);
    // The header's default minimum section (from the style's font) is wider
    // than the row-number column.
    sgridCreditorInfo->horizontalHeader()->setMinimumSectionSize(1);
    // The visible widths add up to 410 of the table's 431 pixels; the remaining 21 go to the
    // always-shown vertical scroll bar and the frame. Column 5's 103 only matters while hidden.
    const int widths[kGridCols] = { 24, 141, 41, 102, 102, 103 };
    for (int c = 0; c < kGridCols; ++c)
        sgridCreditorInfo->setColumnWidth(c, widths[c]);
    // The minimum payment only rides along with its row; it is never shown.
    sgridCreditorInfo->setColumnHidden(5, true);
    // The number column is painted like a button face and is enabled but not selectable, so
    // clicking it never selects a cell there.
    const QBrush fixedBrush = palette().brush(QPalette::Button);
    for (int r = 0; r < kGridRows; ++r)
        for (int c = 0; c < kGridCols; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == 0) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(fixedBrush);
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                // Blanks are narrower here than on the original screen: keep the digits at the right edge.
                if (c >= 2)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            sgridCreditorInfo->setItem(r, c, item);
        }
    // 22 × 8 + 4 = 180: eight 22-pixel rows plus 4 pixels of frame.
    sgridCreditorInfo->setGeometry(8, 26, 431, 22 * 8 + 4);
    // Column 1, because column 0 cannot hold a selection.
    sgridCreditorInfo->setCurrentCell(0, 1);
    KeepCurrentRowSelected(sgridCreditorInfo);
    // A click on any cell, including an empty row, goes to sgridCreditorInfoClick, which pulls the
    // row back inside the creditor count.
    connect(sgridCreditorInfo, &QTableWidget::cellClicked, this, [this] { sgridCreditorInfoClick(); });
    // Keyboard moves too; queued so the view has finished its own selection first.
    connect(
        sgridCreditorInfo, &QTableWidget::currentCellChanged, this, [this] { sgridCreditorInfoClick(); },
        Qt::QueuedConnection);

    // Just under the table: y = 26 + 176 + 6 = 208.
    QFrame* totalBar = MakePanel(MiddlePanel, "TotalBar", QRect(8, 26 + 22 * 8 + 6, 431, 22));
    totalBar->setAutoFillBackground(true);
    totalBar->setFrameShape(QFrame::Panel);
    totalBar->setFrameShadow(QFrame::Sunken);
    TotalBarCreditors
        = MakeLabel(totalBar, "TotalBarCreditors", QStringLiteral("0"), QRect(2, 2, 22, 18), Qt::AlignCenter);
    TotalBarDescription
        = MakeLabel(totalBar, "TotalBarDescription", QStringLiteral("Totals"), QRect(26, 2, 180, 18));
    TotalBarBalance = MakeLabel(totalBar, "TotalBarBalance", QStringLiteral("$0.00 "), QRect(208, 2, 102, 18),
        Qt::AlignRight | Qt::AlignVCenter);
    TotalBarPayment = MakeLabel(totalBar, "TotalBarPayment", QStringLiteral("$0.00 "), QRect(311, 2, 102, 18),
        Qt::AlignRight | Qt::AlignVCenter);

    // The two yellow boxes leading to the screens.
    const int boxY = 26 + 22 * 8 + 34;
    // boxY is 26 + 176 + 34 = 236, so each box is 347 − 236 − 6 = 105 high. Its label takes 69
    // pixels, and its button sits at y 74.
    const int boxH = 347 - boxY - 6;
    auto makeBox = [&](const char* panelName, const char* labelName, const QString& text, const char* btnName,
                       const QString& caption, int x) {
        QFrame* box
            = MakePanel(MiddlePanel, panelName, QRect(x, boxY, 212, boxH), QFrame::Panel | QFrame::Raised);
        SetColours(box, kLightYellow, Qt::black);
        QLabel* l
            = MakeLabel(box, labelName, text, QRect(6, 3, 200, boxH - 36), Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        QPushButton* b = MakeButton(box, btnName, caption, QRect(40, boxH - 31, 132, 26));
        FitButtonCaption(b);
        return b;
    };
    IndividualBtn = makeBox("Panel2", "Label2",
        QStringLiteral("Click here for \"in-depth\" financial analysis on each of your debts. "
                       "Compare minimum payments versus constant payments."),
        "IndividualBtn", QStringLiteral("Financial Analysis"), 8);
    // Second box at x 227: 8 + 212, plus a 7-pixel gap.
    MultipleBtn = makeBox("Panel4", "Label3",
        QStringLiteral("Create your personalized debt repayment plan. Play \"what-if\" with "
                       "different options. You can even pick your own debt free date."),
        "MultipleBtn", QStringLiteral("Debt Repayment Plan"), 227);
    connect(IndividualBtn, &QPushButton::clicked, this, [this] { IndividualBtnClick(); });
    connect(MultipleBtn, &QPushButton::clicked, this, [this] { MultipleBtnClick(); });

    // "Start Here" and the button column.
    Label5 = MakeLabel(MiddlePanel, "Label5", QStringLiteral("Start Here"), QRect(470, 8, 90, 20));
    SetBold(Label5);
    SetTextColour(Label5, Qt::white);
    Image2 = MakeLabel(MiddlePanel, "Image2", QString(), QRect(446, 34, 24, 24));
    Image2->setPixmap(ArrowPicture());
    struct B {
        QPushButton** slot;
        const char* name;
        const char* caption;
        void (TMainForm::*handler)();
    };
    // One entry per button; the handler is a member pointer, so a single connect line serves all
    // six.
    const B buttons[] = {
        { &btnAdd, "btnAdd", "Add...", &TMainForm::btnAddClick },
        { &btnEdit, "btnEdit", "Edit...", &TMainForm::btnEditClick },
        { &btnDelete, "btnDelete", "Delete", &TMainForm::btnDeleteClick },
        { &btnSort, "btnSort", "Sort", &TMainForm::btnSortClick },
        { &btnMoveUp, "btnMoveUp", "Move Up", &TMainForm::btnMoveUpClick },
        { &btnMoveDn, "btnMoveDn", "Move Dn", &TMainForm::btnMoveDnClick },
    };
    // Buttons sit 36 pixels apart from y 32: 32, 68, 104, 140, 176, 212.
    int y = 32;
    for (const B& b : buttons) {
        *b.slot = MakeButton(MiddlePanel, b.name, QString::fromLatin1(b.caption), QRect(474, y, 96, 28));
        // Copied into a local so the lambda captures the pointer value, not the loop's reference
        // to b.
        auto handler = b.handler;
        connect(*b.slot, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        y += 36;
    }
}

void TMainForm::BuildStatusBar()
{
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    // The status bar takes the focus so that activations and clicks on the file name can park
    // keyboard focus there.
    StatusBar->setFocusPolicy(Qt::StrongFocus);
    setStatusBar(StatusBar);

    // Laid out, so the two labels take the height the bar gives the panel and
    // centre their text in it; placed 17 high in a lower panel, their text
    // lost its descenders.
    auto* fileBox = new QWidget(StatusBar);
    fileBox->setObjectName(QStringLiteral("StatusBarFileNamePanel"));
    // 216 pixels: 34 for the "File:" label and the remaining 182 for the file name.
    fileBox->setFixedWidth(216);
    auto* fileRow = new QHBoxLayout(fileBox);
    fileRow->setContentsMargins(0, 0, 0, 0);
    fileRow->setSpacing(0);
    auto* label1 = MakeLabel(fileBox, "Label1", QStringLiteral(" File:"));
    label1->setFixedWidth(34);
    FitLabelText(label1);
    StatusBarFileName
        = MakeLabel(fileBox, "StatusBarFileName", QString(), QRect(), Qt::AlignRight | Qt::AlignVCenter);
    fileRow->addWidget(label1);
    fileRow->addWidget(StatusBarFileName, 1);
    // The file-name label takes no focus itself; eventFilter turns a press on it into focus on the
    // status bar.
    StatusBarFileName->installEventFilter(this);
    StatusBarModified = new QLabel(StatusBar);
    StatusBarModified->setObjectName(QStringLiteral("StatusBarModified"));
    StatusBarModified->setFixedWidth(106);
    auto* label4 = new QLabel(QStringLiteral("Status Bar"), StatusBar);
    label4->setObjectName(QStringLiteral("Label4"));
    StatusBar->addWidget(fileBox);
    StatusBar->addWidget(StatusBarModified);
    StatusBar->addWidget(label4, 1);
    // 19 high where the text fits; a taller face (another UI face, a larger
    // screen resolution) makes the bar grow to its text rather than cut it.
    StatusBar->setFixedHeight(std::max(19, StatusBar->sizeHint().height()));
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Never consumes an event; it only moves the focus as a side effect and then passes the event
    // on.
    if (watched == StatusBarFileName && event->type() == QEvent::MouseButtonPress)
        StatusBar->setFocus(Qt::MouseFocusReason);
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::BuildMenus()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(bar);

    auto addMenu = [&](QWidget* owner, const char* name, const QString& title) {
        // Any owner other than the bar is taken to be a QMenu. Both the menu and its menu action
        // get the same object name.
        QMenu* m = owner == bar ? bar->addMenu(title) : static_cast<QMenu*>(owner)->addMenu(title);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // The handler is a generic lambda parameter, so every call site can pass its own lambda type.
    auto addItem = [&](QMenu* menu, const char* name, const QString& caption, auto handler) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* file = addMenu(bar, "menuFile", QStringLiteral("&File"));
    addItem(file, "menuNew", QStringLiteral("&New"), [this] { menuNewClick(); });
    addItem(file, "menuOpen", QStringLiteral("&Open..."), [this] { menuOpenClick(); });
    file->addSeparator();
    menuSave = addItem(file, "menuSave", QStringLiteral("&Save"), [this] { menuSaveClick(); });
    menuSaveAs = addItem(file, "menuSaveAs", QStringLiteral("Save &As..."), [this] { menuSaveAsClick(); });
    file->addSeparator();
    addItem(
        file, "PrintWorksheet1", QStringLiteral("Print Worksheet..."), [this] { PrintWorksheet1Click(); });
    file->addSeparator();
    addItem(file, "menuDelete", QStringLiteral("&Delete"), [this] { menuDeleteClick(); });
    file->addSeparator();
    QAction* exit = addItem(file, "menuExit", QStringLiteral("E&xit"), [this] { close(); });
    // Alt+F4 is set as the item's own shortcut, in addition to whatever the window system does.
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu* loans = addMenu(bar, "menuLoans", QStringLiteral("&Loans"));
    QMenu* invest = addMenu(bar, "menuInvestments", QStringLiteral("&Investments"));
    struct Calc {
        QMenu* menu;
        const char* name;
        const char* caption;
        int kind;
    };
    // kind 1 to 7 chooses which calculator ShowCalculator opens; it is the only value each item
    // passes.
    const Calc calcs[] = {
        { loans, "menuLoanPayment", "Calculate Loan Payment...", 1 },
        { loans, "menuLoanPriceRange", "Calculate Price Range...", 2 },
        { loans, "menuCalculateRemainingBalance", "Calculate Remaining Balance...", 3 },
        { invest, "menuFVLumpSum", "Future Value of Lump Sum...", 4 },
        { invest, "menuFVRegularDeposits", "Future Value of Regular Deposits...", 5 },
        { invest, "menuLumpSumForFV", "Lump Sum Required for Future Value...", 6 },
        { invest, "menuRegularDepositsForFV", "Regular Deposits Required for Future Value...", 7 },
    };
    for (const Calc& c : calcs) {
        const int kind = c.kind;
        addItem(c.menu, c.name, QString::fromLatin1(c.caption), [this, kind] { ShowCalculator(kind, this); });
    }

    QMenu* prefs = addMenu(bar, "Preferences2", QStringLiteral("Preferences"));
    QMenu* bg = addMenu(prefs, "BackgroundColor1", QStringLiteral("Choose Background"));
    const char* bgNames[8] = { "MenuBgNone", "MenuBgDenim", "MenuBgMint", "MenuBgSlate", "MenuBgCoffee",
        "MenuBgDusk", "MenuBgForest", "MenuBgPlum" };
    const char* bgCaptions[8] = { "None", "Denim", "Mint", "Slate", "Coffee", "Dusk", "Forest", "Plum" };
    // k 1..8 gives schemes 1..7 and then 0, so None (0) is added last. MenuBg stays indexed by
    // scheme number, so MenuBg[0] is always None.
    for (int k = 1; k <= 8; ++k) {
        const int scheme = k % 8; // the colours first, None last
        MenuBg[scheme] = addItem(bg, bgNames[scheme], QString::fromLatin1(bgCaptions[scheme]),
            [this, scheme] { MenuBgClick(scheme); });
        MenuBg[scheme]->setCheckable(true);
    }
    QMenu* currency = addMenu(prefs, "Preferences1", QStringLiteral("Currency Symbol"));
    USDollarSign1 = addItem(
        currency, "USDollarSign1", QStringLiteral("$  US Dollar Sign"), [this] { USDollarSign1Click(); });
    ImperialPoundSign1 = addItem(currency, "ImperialPoundSign1",
        QStringLiteral("\u00a3  Imperial Pound Sign"), [this] { ImperialPoundSign1Click(); });
    prefs->addSeparator();
    QMenu* shading = addMenu(prefs, "ReportShading", QStringLiteral("Report Shading"));
    rsGreen = addItem(shading, "rsGreen", QStringLiteral("Light Green"), [this] { rsGreenClick(); });
    rsGray = addItem(shading, "rsGray", QStringLiteral("Light Gray"), [this] { rsGrayClick(); });
    rsNone = addItem(shading, "rsNone", QStringLiteral("No Shading"), [this] { rsNoneClick(); });
    QMenu* position = addMenu(prefs, "ReportTitlePosition", QStringLiteral("Report Title Position"));
    rpLeft = addItem(position, "rpLeft", QStringLiteral("Left Justify"), [this] { rpLeftClick(); });
    rpCenter = addItem(position, "rpCenter", QStringLiteral("Centered"), [this] { rpCenterClick(); });
    prefs->addSeparator();
    QMenu* minPmt = addMenu(prefs, "MinimumPaymentAllowed1", QStringLiteral("Minimum Payment Allowed"));
    const int amounts[5] = { 35, 30, 25, 20, 15 };
    for (int i = 0; i < 5; ++i) {
        const int amount = amounts[i];
        // Names run from mnuMinPmt35 to mnuMinPmt15, with captions such as "35.00". mnuMinPmt[i]
        // follows the amounts' order, not the amount.
        const QByteArray name = "mnuMinPmt" + QByteArray::number(amount);
        // Every amount fits in a uint8_t, so the cast keeps its value.
        mnuMinPmt[i] = addItem(minPmt, name.constData(), QString::number(amount) + QStringLiteral(".00"),
            [this, amount] { mnuMinPmtClick(static_cast<std::uint8_t>(amount)); });
    }
    // Checkable only; which item is checked is set elsewhere from the preferences.
    for (QAction* a : { USDollarSign1, ImperialPoundSign1, rsGreen, rsGray, rsNone, rpLeft, rpCenter })
        a->setCheckable(true);
    for (QAction* a : mnuMinPmt)
        a->setCheckable(true);

    QMenu* help = addMenu(bar, "menuHelp", QStringLiteral("&Help"));
    addItem(help, "Website1", QStringLiteral("Website"), [this] { Website1Click(); });
    addItem(help, "VisitOurWebSite1", QStringLiteral("Website Help"), [this] { VisitOurWebSite1Click(); });
    help->addSeparator();
    addItem(help, "menuAbout", QStringLiteral("About..."), [this] { menuAboutClick(); });

    // F1: the help file beside the program, when there is one.
    auto* helpKey = new QAction(this);
    // Added to the window rather than to a menu, so F1 works without a visible Help entry.
    helpKey->setObjectName(QStringLiteral("HelpKey"));
    helpKey->setShortcut(QKeySequence(Qt::Key_F1));
    connect(helpKey, &QAction::triggered, this, [this] { HelpKeyPressed(); });
    addAction(helpKey);
}

void TMainForm::FormCreate()
{
    // Preferences come first, since later steps such as ShowPlanHeader format amounts with
    // Globals' currency symbol.
    ApplyPreferences();
    // The creditor arrays are 1-based, so indexes 1..kMaxCreditors are cleared and index 0 is left
    // alone.
    for (int i = 1; i <= kMaxCreditors; ++i)
        m_plan.CreditorType[i] = 0;
    setWindowTitle(QStringLiteral("Korvi Mavren - Main Screen"));
    // A fresh plan has no creditors, so Save, Save As and both screen buttons start disabled.
    DisableActions();
    // Defaults go into m_plan first, and ShowPlanHeader then copies them into the lists and pledge
    // button.
    m_plan.SetNewPlanDefaults();
    ShowPlanHeader();
    // Cleared before ShowFileName, so the status bar shows an empty name and PlanDisplayName
    // becomes empty.
    m_plan.PlanFileName.clear();
    SelectStartYear();
    ShowFileName();
    // Setting defaults is not a user change, so the new plan starts unmodified.
    ClearModified();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Runs after the base class, so the status bar gets the focus once the window is actually
    // shown.
    StatusBar->setFocus(Qt::ActiveWindowFocusReason);
}

void TMainForm::changeEvent(QEvent* event)
{
    // Each activation hands the focus to the status bar, as the form did.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        StatusBar->setFocus(Qt::ActiveWindowFocusReason);
    // The focus is moved before the base class sees the event.
    QMainWindow::changeEvent(event);
}

void TMainForm::HelpKeyPressed()
{
    // Nothing happens when the file is missing.
    const QString path = PathToQ(ProgramFolder()) + QStringLiteral("korvimvn.hlp");
    if (QFileInfo(path).isFile())
        OpenWithDesktop(QUrl::fromLocalFile(path).toString());
}

// ---- The creditor table ----

QString TMainForm::Cell(int col, int row) const
{
    // Arguments are (column, row), the reverse of Qt's item(row, column). Out-of-range cells give
    // an empty string.
    const QTableWidgetItem* item = sgridCreditorInfo->item(row, col);
    return item ? item->text() : QString();
}

void TMainForm::SetCell(int col, int row, const QString& text)
{
    // Writes outside the 30×6 table are silently ignored.
    if (QTableWidgetItem* item = sgridCreditorInfo->item(row, col))
        item->setText(text);
}

int TMainForm::Row() const
{
    // currentRow is −1 when nothing is current; this maps it to row 0.
    const int r = sgridCreditorInfo->currentRow();
    return r < 0 ? 0 : r;
}

void TMainForm::SetRow(int row)
{
    // Rows outside 0..29 are ignored.
    if (row < 0 || row >= kGridRows)
        return;
    // Blocking the table's signals keeps this move from queuing another sgridCreditorInfoClick.
    // The selection model is not blocked, so KeepCurrentRowSelected still redraws the row.
    const QSignalBlocker block(sgridCreditorInfo);
    sgridCreditorInfo->setCurrentCell(row, 1);
}

void TMainForm::ClearRow(int row)
{
    for (int c = 0; c < kGridCols; ++c)
        SetCell(c, row, QString());
}

// All six columns move, including the number cell and the hidden minimum payment, so a row's data
// stays together.
void TMainForm::SwapRows(int a, int b)
{
    for (int c = 0; c < kGridCols; ++c) {
        const QString t = Cell(c, a);
        SetCell(c, a, Cell(c, b));
        SetCell(c, b, t);
    }
}

void TMainForm::sgridCreditorInfoClick()
{
    // A row past the last creditor is refused with a beep, and the current row returns to the last
    // filled one. Example: with 3 creditors, clicking row index 5 moves back to row 2; with none,
    // to row 0.
    if (Row() > m_plan.CreditorCount - 1) {
        MessageBeep(BeepDefault);
        SetRow(m_plan.CreditorCount > 0 ? m_plan.CreditorCount - 1 : 0);
    }
}

// ---- Display routines ----

QString TMainForm::AprColumnText(double apr)
{
    // A four-character text gets two extra blanks, then every text gets two more: "9.50" becomes "
    // 9.50" and "18.90" becomes "  18.90". GridToArrays trims these blanks before reading the
    // value.
    std::string t = TwoDecimalText(apr);
    if (t.size() == 4)
        t = "  " + t;
    return ToQ("  " + t);
}

void TMainForm::ShowTotals()
{
    const int count = m_plan.CreditorCount;
    // With no creditors only the three total labels are reset; the number column is left as it is.
    if (count <= 0) {
        TotalBarCreditors->setText(QStringLiteral("0"));
        TotalBarBalance->setText(QStringLiteral("$0.00 "));
        TotalBarPayment->setText(QStringLiteral("$0.00 "));
        return;
    }
    double balance = 0.0;
    double payment = 0.0;
    // Also writes the row numbers " 1" to " n" in column 0 while summing, capped at kMaxCreditors.
    for (int i = 1; i <= count && i <= kMaxCreditors; ++i) {
        SetCell(0, i - 1, QStringLiteral(" ") + QString::number(i));
        balance += m_plan.CreditorBalance[i];
        payment += m_plan.CreditorPayment[i];
    }
    // The currency symbol is a single character taken from Globals.
    const std::string symbol(1, Globals().CurrencySymbol);
    TotalBarCreditors->setText(QString::number(count));
    TotalBarBalance->setText(ToQ(symbol + FormatMoney(balance) + " "));
    TotalBarPayment->setText(ToQ(symbol + FormatMoney(payment) + " "));
}

void TMainForm::ArraysToGrid()
{
    // Only the first CreditorCount rows are written; rows after them keep whatever text they hold.
    for (int i = 1; i <= m_plan.CreditorCount && i <= kMaxCreditors; ++i) {
        const int r = i - 1;
        SetCell(1, r, ToQ(m_plan.CreditorNames[i]));
        SetCell(2, r, AprColumnText(m_plan.CreditorApr[i]));
        SetCell(3, r, ToQ(FormatMoneyColumn(m_plan.CreditorBalance[i])));
        SetCell(4, r, ToQ(FormatMoneyColumn(m_plan.CreditorPayment[i])));
        SetCell(5, r, ToQ(FormatMoneyColumn(m_plan.CreditorMinPayment[i])));
    }
}

void TMainForm::GridToArrays()
{
    // Cleared first, so every array entry past the count is reset rather than left from an earlier
    // plan.
    m_plan.ClearCreditorArrays();
    for (int i = 1; i <= m_plan.CreditorCount && i <= kMaxCreditors; ++i) {
        const int r = i - 1;
        std::string name = FromQ(Cell(1, r));
        // The limit counts bytes of the converted string, not characters.
        if (name.size() > kMaxCreditorName)
            name.resize(kMaxCreditorName);
        m_plan.CreditorNames[i] = name;
        // Locale-free: Qt sets the user's locale, and strtod would then read
        // "18.90" as 18 where the decimal mark is a comma.
        m_plan.CreditorApr[i] = AmountTextToFloat(TrimLeadingBlanks(FromQ(Cell(2, r))));
        // Balance and payment cells are read as they stand, without the blank trimming applied to
        // the APR.
        m_plan.CreditorBalance[i] = AmountTextToFloat(FromQ(Cell(3, r)));
        m_plan.CreditorPayment[i] = AmountTextToFloat(FromQ(Cell(4, r)));
        m_plan.CreditorMinPayment[i] = AmountTextToFloat(FromQ(Cell(5, r)));
        // A zero balance gives a ratio of 0 instead of dividing by zero. Example: payment 50 on
        // balance 1000 gives 0.05.
        m_plan.CreditorPaymentRatio[i]
            = m_plan.CreditorBalance[i] == 0.0 ? 0.0 : m_plan.CreditorPayment[i] / m_plan.CreditorBalance[i];
    }
}

void TMainForm::ShowPlanHeader()
{
    // Month 1..12 selects list index 0..11.
    if (m_plan.StartMonth >= 1 && m_plan.StartMonth <= 12)
        cboxStartMonth->setCurrentIndex(m_plan.StartMonth - 1);
    else // a document's month byte off 1..12: the plan starts in the month the list shows
        m_plan.StartMonth = std::max(cboxStartMonth->currentIndex(), 0) + 1;
    // An out-of-range strategy leaves the list as it was, and m_plan keeps its value.
    if (m_plan.PayoffStrategy < kStrategyCount)
        cboxStrategy->setCurrentIndex(m_plan.PayoffStrategy);
    // The pledge is truncated to a whole number for the caption; m_plan keeps the exact amount.
    btnPledgeMoney->setText(
        ToQ(FormatCurrencyInt(TruncToInt32(m_plan.PledgeMoney), Globals().CurrencySymbol)));
    // A PlanType above 1 leaves the list unchanged.
    if (m_plan.PlanType <= 1)
        cboxPlan->setCurrentIndex(m_plan.PlanType);
}

void TMainForm::SelectStartYear()
{
    // A zero year means the current year; at most four digits are kept for the lookup.
    QString text = QString::number(m_plan.StartYear == 0 ? CurrentYear() : m_plan.StartYear).left(4);
    const int index = cboxStartYear->findText(text);
    // A year not in the list falls back to index 5, which is 1995.
    cboxStartYear->setCurrentIndex(index >= 0 ? index : 5);
    // Read back from the list, so StartYear always names a year the list shows. Example: 1985 is
    // not listed, so it becomes 1995.
    m_plan.StartYear = cboxStartYear->currentText().left(4).toInt();
}

// The label and the flag are always changed together by this pair of methods.
void TMainForm::SetModified()
{
    StatusBarModified->setText(QStringLiteral("Modified"));
    m_plan.PlanModified = true;
}

void TMainForm::ClearModified()
{
    StatusBarModified->clear();
    m_plan.PlanModified = false;
}

void TMainForm::ShowFileName()
{
    QString name = QFileInfo(PathToQ(m_plan.PlanFileName)).fileName();
    // The last four characters of the file name are dropped. A name of four characters or fewer
    // shows as blank.
    name = name.size() > 4 ? name.left(name.size() - 4) : QString();
    const QString caption = QStringLiteral(" ") + name + QStringLiteral(" ");
    StatusBarFileName->setText(caption);
    // Empty when no file is set; otherwise the same blank-padded text the status bar shows.
    Globals().PlanDisplayName = m_plan.PlanFileName.empty() ? std::string() : caption.toStdString();
}

void TMainForm::EnableSaveItems()
{
    menuSave->setEnabled(true);
    menuSaveAs->setEnabled(true);
}

void TMainForm::DisableSaveItems()
{
    menuSave->setEnabled(false);
    menuSaveAs->setEnabled(false);
}

// The save items and both screen buttons are switched together.
void TMainForm::EnableActions()
{
    EnableSaveItems();
    IndividualBtn->setEnabled(true);
    MultipleBtn->setEnabled(true);
}

void TMainForm::DisableActions()
{
    DisableSaveItems();
    IndividualBtn->setEnabled(false);
    MultipleBtn->setEnabled(false);
}

// ---- Plan header and re-ordering ----

void TMainForm::cboxStartMonthChange()
{
    // List index 0..11 becomes month 1..12.
    m_plan.StartMonth = cboxStartMonth->currentIndex() + 1;
    SetModified();
}

void TMainForm::cboxStartYearChange()
{
    // Reads the year from the list text, like SelectStartYear, and does not touch the modified
    // flag.
    m_plan.StartYear = cboxStartYear->currentText().left(4).toInt();
}

void TMainForm::cboxPlanChange()
{
    // "activated" fires even when the same entry is picked again, so that also marks the plan
    // modified.
    SetModified();
    if (cboxPlan->currentIndex() == 0) {
        m_plan.PlanType = 0;
        cboxPlan->setToolTip(QStringLiteral("Pledge Money used immediately"));
    } else if (cboxPlan->currentIndex() == 1) {
        m_plan.PlanType = 1;
        cboxPlan->setToolTip(QStringLiteral("Pledge Money use deferred by one month"));
    }
}

void TMainForm::cboxStrategyChange()
{
    // Indexed by strategy number, in the same order as the list, so hints[index] describes the
    // chosen entry.
    static const char* const hints[kStrategyCount] = {
        "Entries sorted by annual percentage rate",
        "Entries sorted by how fast they can be paid off",
        "Entries not sorted.  You determine the order",
        "Entries sorted from lowest to highest balance",
        "Entries sorted from highest to lowest balance",
        "Entries sorted from lowest to highest payment",
        "Entries sorted from highest to lowest payment",
    };
    SetModified();
    const int index = cboxStrategy->currentIndex();
    // An index outside the list is ignored after the modified flag is already set.
    if (index < 0 || index >= kStrategyCount)
        return;
    m_plan.PayoffStrategy = static_cast<std::uint8_t>(index);
    // The custom order is left as the user arranged it; every other strategy re-sorts the table at
    // once.
    if (index != StrategyCustom)
        ReorderTable();
    cboxStrategy->setToolTip(QString::fromLatin1(hints[index]));
}

bool TMainForm::ReorderTable()
{
    // The arrays are refreshed from the table first, so any edits and moves in the grid are what
    // get sorted.
    GridToArrays();
    try {
        // Packing throws on an amount the record cannot hold; false then tells callers to stop
        // before opening a screen.
        m_plan.PackPlanRecord();
    } catch (const std::exception&) {
        // An amount the record cannot hold: keep the table as it is.
        MessageDlg(QStringLiteral("An amount in the table is too large to be stored in the plan."),
            MsgDlgType::Error, mbOK, this);
        return false;
    }
    // Sorts the packed record by the current strategy, then unpacks it and rewrites the table so
    // both show the same order.
    SortByStrategy(m_plan.PlanRecord, m_plan.PayoffStrategy);
    m_plan.UnpackPlanRecord();
    ArraysToGrid();
    return true;
}

void TMainForm::btnSortClick()
{
    ReorderTable();
}

void TMainForm::IndividualBtnClick()
{
    // The 1-based creditor number of the current row, taken before ReorderTable rewrites the rows.
    const int index = Row() + 1;
    if (!ReorderTable())
        return;
    ShowFinancialAnalysis(index, m_plan.PlanRecord, this);
}

void TMainForm::MultipleBtnClick()
{
    if (!ReorderTable())
        return;
    ShowRepaymentPlan(m_plan.PlanRecord, this);
    // The screen can change the pledge and the strategy inside the record, so both are read back
    // after it closes.
    const double pledge = m_plan.PlanRecord.PledgeMoney();
    if (pledge != m_plan.PledgeMoney) {
        SetModified();
        m_plan.PledgeMoney = pledge;
        btnPledgeMoney->setText(
            ToQ(FormatCurrencyInt(TruncToInt32(m_plan.PledgeMoney), Globals().CurrencySymbol)));
    }
    // A strategy change goes through the list and cboxStrategyChange, which marks the plan
    // modified and re-sorts the table.
    const std::uint8_t strategy = m_plan.PlanRecord.PayoffStrategy();
    if (strategy != m_plan.PayoffStrategy && strategy < kStrategyCount) {
        m_plan.PayoffStrategy = strategy;
        cboxStrategy->setCurrentIndex(strategy);
        cboxStrategyChange();
    }
}

// ---- Pledge money ----

void TMainForm::btnPledgeMoneyClick()
{
    // The plan is marked modified before asking, so cancelling still leaves it marked.
    SetModified();
    int amount = TruncToInt32(m_plan.PledgeMoney);
    // amount is unchanged when the user cancels.
    AskPledgeMoney(amount, this);
    btnPledgeMoney->setText(ToQ(FormatCurrencyInt(amount, Globals().CurrencySymbol)));
    // m_plan stores the whole number that was entered, even when it held cents before.
    m_plan.PledgeMoney = amount;
}

void TMainForm::AskPledgeMoney(int& amount, QWidget* parent)
{
    // Amounts above this ask for confirmation.
    constexpr double kLargePledgeAmount = 250.0;
    // Accepts digits with optional decimals, or a leading dot such as ".5", with surrounding
    // blanks. Signs, commas and letters do not match.
    static const QRegularExpression plainNumber(QStringLiteral("^\\s*(\\d+(\\.\\d*)?|\\.\\d+)\\s*$"));
    const int start = amount;
    for (;;) {
        // Each retry starts again from the amount held on entry, not from the rejected text.
        QString text = QString::number(start);
        if (!InputQuery(QStringLiteral("New Pledge Money"), QStringLiteral("Enter Pledge Money Amount"), text,
                parent))
            return;
        if (!plainNumber.match(text).hasMatch()) {
            MessageDlg(QStringLiteral("Please enter the pledge money as a whole or decimal amount, "
                                      "such as 150 or 150.00."),
                MsgDlgType::Error, mbOK, parent);
            continue;
        }
        const double value = text.trimmed().toDouble();
        // 2147483648 is 2^31, the first value an int32 cannot hold.
        if (value >= 2147483648.0) {
            MessageDlg(QStringLiteral("The pledge money cannot be more than 2,147,483,647."),
                MsgDlgType::Error, mbOK, parent);
            continue;
        }
        // Decimals are cut off, not rounded: 150.99 becomes 150.
        const auto whole = static_cast<std::int32_t>(std::trunc(value));
        // The test uses the unrounded value, so 250.50 asks for confirmation even though it is
        // stored as 250.
        if (value > kLargePledgeAmount) {
            MessageBeep(BeepDefault);
            const std::string symbol(1, Globals().CurrencySymbol);
            const QString question = ToQ(symbol + FormatThousands(whole))
                + QStringLiteral(
                    " is a large amount.\n\nAre you sure you want to pledge this much extra money "
                    "each and every month?");
            // No goes back to the input box rather than giving up.
            if (MessageDlg(question, MsgDlgType::Confirmation, mbYes | mbNo, parent) != mrYes)
                continue;
        }
        // Only reached for a valid, confirmed amount.
        amount = whole;
        return;
    }
}

// ---- Calculators, worksheet, help ----

void TMainForm::PrintWorksheet1Click()
{
    // The main window stays live beside its preview: no second one inside it.
    if (ReportCall call(this); call)
        call->PrintMvnWorkSheet();
}
// Page 0; VisitOurWebSite1Click opens page 1.
void TMainForm::Website1Click()
{
    OpenWebPage(0, this);
}
void TMainForm::VisitOurWebSite1Click()
{
    OpenWebPage(1, this);
}

void TMainForm::menuAboutClick()
{
    // A modal box on the stack, destroyed when it closes.
    TAboutBox box(this);
    box.exec();
}

} // namespace km
