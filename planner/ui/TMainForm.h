// The main window: plan header, creditor table with its totals, the two
// screen buttons, the document, calculator, preference and help menus.
#pragma once

#include "planner/core/PlanRecord.h"

#include <QMainWindow>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace km {

class TCreditorInfo;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- The plan in memory (owned by the window) ----
    TPlan& Plan() { return m_plan; }
    const TPlan& Plan() const { return m_plan; }

    // ---- The creditor table sgridCreditorInfo: 6 columns x 30 rows ----
    /// Text of a cell (col 0..5, row 0..29); empty outside the table.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    /// The selected row (0..29).
    int Row() const;
    void SetRow(int row);
    /// Empties every cell of a row.
    void ClearRow(int row);
    /// Exchanges all six cells of two rows.
    void SwapRows(int a, int b);

    // ---- Display routines ----
    void ShowTotals();
    void ShowPlanHeader();
    void ArraysToGrid();
    void GridToArrays();
    void SetModified();
    void ClearModified();
    void ShowFileName();
    void EnableSaveItems();
    void DisableSaveItems();
    void EnableActions();
    void DisableActions();
    void SelectStartYear();
    /// Rebuilds the arrays from the table, sorts by the strategy, redraws.
    /// False (message shown, table untouched) when the plan cannot be packed.
    bool ReorderTable();

    /// The APR text of the table's column 2 ("  18.90", "    9.90").
    static QString AprColumnText(double apr);

    // ---- Preferences ----
    void ApplyPreferences();
    void ShowBgScheme();
    void ClearBgImages();
    void UseDollarSign();
    void UsePoundSign();
    void ShowReportShading();
    void ShowReportPosition();
    void SetMinPaymentAllowed(std::uint8_t amount);
    void ApplyMinPaymentAllowed();
    // Menu handlers: scheme 0 None, 1 Denim .. 7 Plum; amount 15..35.
    void MenuBgClick(int scheme);
    void USDollarSign1Click();
    void ImperialPoundSign1Click();
    void rsGreenClick();
    void rsGrayClick();
    void rsNoneClick();
    void rpLeftClick();
    void rpCenterClick();
    void mnuMinPmtClick(std::uint8_t amount);

    // ---- Plan documents ----
    void AdjustMinPayments();
    /// Holds an opened document's pledge within the amounts the program takes
    /// (0..2,147,483,647), marks the plan modified and says so.
    void HoldStoredPledge();
    /// Loads a plan document (converting older layouts); false and a message
    /// naming the file when it is not one, with the plan left as it was.
    bool OpenPlanFile(const QString& path);
    /// Writes the plan to PlanFileName; false (error shown, still modified) on failure.
    bool SavePlanFile();
    /// The name Save As writes for a chosen path: a .kwf extension in any case
    /// stays as spelt, any other is replaced by .KWF, none gets .KWF.
    static QString PlanFileNameFor(const QString& chosen);

    // ---- Handlers (menu items, buttons, lists) ----
    void cboxStartMonthChange();
    void cboxStartYearChange();
    void cboxStrategyChange();
    void cboxPlanChange();
    void btnPledgeMoneyClick();
    void btnSortClick();
    void IndividualBtnClick();
    void MultipleBtnClick();
    void sgridCreditorInfoClick();
    void menuNewClick();
    void menuOpenClick();
    void menuSaveClick();
    void menuSaveAsClick();
    void menuDeleteClick();
    void PrintWorksheet1Click();
    void Website1Click();
    void VisitOurWebSite1Click();
    void menuAboutClick();
    void HelpKeyPressed();

    // Creditor table commands: bodies in TMainFormCreditorCommands.cpp.
    /// The creditor dialog, created with the window and reused for every entry.
    TCreditorInfo* CreditorInfo() const { return m_creditorInfo; }
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnMoveUpClick();
    void btnMoveDnClick();

    /// The pledge-money prompt; Amount changes only when the user confirms.
    static void AskPledgeMoney(int& amount, QWidget* parent = nullptr);

    /// Runs a prepared file dialog and returns the chosen path (empty: cancelled).
    /// Tests replace it to answer without a modal dialog.
    using FileChooser = std::function<QString(QFileDialog&)>;
    static void SetFileChooser(FileChooser chooser);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTopPanel();
    void BuildMiddlePanel();
    void BuildStatusBar();
    void BuildMenus();
    void FormCreate();
    /// Writes the preference file; false (error shown) when it cannot.
    bool SavePreferencesReporting();
    void ClearUsedRows();
    QString ChooseFile(QFileDialog& dlg);
    /// The save question; returns the ModalResult.
    int AskSaveChanges(unsigned buttons);
    /// Save and Save As: true when the plan was written. False, with nothing
    /// written, when there was nothing to save, the Save dialog was cancelled,
    /// the name was given .KWF and the question whether to replace the file of
    /// that name was not answered Yes, an amount was too large to be stored,
    /// or the write failed.
    bool SaveCommand();
    bool SaveAsCommand();
    /// The save question of New and Open: true when the command may go on
    /// (nothing to lose, No, or Yes and the plan was saved).
    bool SavedOrDiscarded();

    TPlan m_plan;
    TCreditorInfo* m_creditorInfo = nullptr;
    QString m_lastSaveName;
    /// Folder of the file last chosen in Open or Save As, where Save As starts.
    QString m_lastChosenFolder;
    QString m_lastDeleteName;

    // Top panel.
    QFrame* TopPanel1 = nullptr;
    QFrame* TopPanelLabels = nullptr;
    QLabel* TopPanelLabelMonth = nullptr;
    QLabel* TopPanelLabelStrategy = nullptr;
    QLabel* TopPanelLabelPledge = nullptr;
    QLabel* TopPanelLabelPlan = nullptr;
    QComboBox* cboxStartMonth = nullptr;
    QComboBox* cboxStartYear = nullptr;
    QComboBox* cboxStrategy = nullptr;
    QPushButton* btnPledgeMoney = nullptr;
    QComboBox* cboxPlan = nullptr;

    // Middle panel.
    QFrame* MiddlePanel = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Image2 = nullptr;
    QTableWidget* sgridCreditorInfo = nullptr;
    QLabel* TotalBarCreditors = nullptr;
    QLabel* TotalBarDescription = nullptr;
    QLabel* TotalBarBalance = nullptr;
    QLabel* TotalBarPayment = nullptr;
    QPushButton* IndividualBtn = nullptr;
    QPushButton* MultipleBtn = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSort = nullptr;
    QPushButton* btnMoveUp = nullptr;
    QPushButton* btnMoveDn = nullptr;

    // Status bar.
    QStatusBar* StatusBar = nullptr;
    QLabel* StatusBarFileName = nullptr;
    QLabel* StatusBarModified = nullptr;

    // Menu items that the routines touch.
    QAction* menuSave = nullptr;
    QAction* menuSaveAs = nullptr;
    QAction* MenuBg[8] = {}; // by scheme: 0 None, 1 Denim .. 7 Plum
    QAction* USDollarSign1 = nullptr;
    QAction* ImperialPoundSign1 = nullptr;
    QAction* rsGreen = nullptr;
    QAction* rsGray = nullptr;
    QAction* rsNone = nullptr;
    QAction* rpLeft = nullptr;
    QAction* rpCenter = nullptr;
    QAction* mnuMinPmt[5] = {}; // 35, 30, 25, 20, 15
};

} // namespace km
