// The calculator window: two selectors for the seven calculators, up to four
// input boxes with their own key rules, up to four results, and printing.
#pragma once

#include "common/CalculatorKind.h"

#include "platform/FixedDialog.h"
#include "platform/reportlibrary/ReportRunner.h"

#include <QString>

#include <array>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace km {

class DropDownList;

class TCalcMgrForm : public FixedDialog {
    Q_OBJECT
public:
    /// Builds the window for a kind; every result is prefixed with currencySymbol
    /// (one Windows-1252 byte).
    TCalcMgrForm(CalculatorKind kind, char currencySymbol, QWidget* parent = nullptr);

    CalculatorKind kind() const { return CalcKind; }
    char currencySymbol() const { return CalcCurrencySymbol; }
    /// The four inputs as numbers, set by "Calculate" from the committed texts.
    const std::array<double, 4>& inputValues() const { return InputValue; }
    /// What each input box last committed: what "Calculate" reads and Esc restores.
    const std::array<QString, 4>& inputTexts() const { return InputText; }

    /// Writes calcmgr.sum into the data folder from what the window shows.
    /// False, with the reason in error, when the file could not be written whole.
    bool WriteCalcMgrFile(std::string* error = nullptr) const;

protected:
    void FirstShow() override { FormActivate(); }
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void LayoutCalculator();
    void UpdateSelectors();
    void PaintSelectors(bool loanWhite);
    void ClearResults();
    void ClearInputs();
    void SelectorDropDown(bool loan);
    void SelectorChange(bool loan, int item);
    bool InputEditKeyPress(int box, QKeyEvent* event);
    void InputEditExit(int box, QWidget* receiving);
    void InputEdit3Change(const QString& text);
    void YearBoxChange(int item);
    void WriteYearMonths(int item);
    void ButtonCalculateClick();
    void btnPrintClick();
    void SetPrintBusy(bool busy);

    void Reject(const QString& message);
    void RefuseBox(int box);

    int VisibleBoxAfter(int box, int step) const;
    bool IsGreyed(const QComboBox* box) const;

    QLabel* LoanLabel;
    QFrame* LoanPanel;
    DropDownList* LoanBox;
    QLabel* InvestmentLabel;
    QFrame* InvestmentPanel;
    DropDownList* InvestmentBox;
    QFrame* MainPanel;
    QFrame* ResultPanel;
    QFrame* Bottom3Panel;
    std::array<QLabel*, 4> LabelResult;
    std::array<QLabel*, 4> ResultBox; // ResultPanel1..4
    QFrame* BlurbPanel;
    QPlainTextEdit* Memo1;
    QFrame* Bevel1;
    std::array<QLabel*, 4> LabelInput;
    std::array<QLineEdit*, 4> InputEdit;
    QLabel* Label1;
    DropDownList* YearBox;
    QLabel* YearLabel;
    QPushButton* CancelBtn;
    QPushButton* btnPrint;
    QPushButton* ButtonClear;
    QPushButton* ButtonCalculate;

    CalculatorKind CalcKind;
    const char CalcCurrencySymbol;
    std::array<double, 4> InputValue {};
    std::array<QString, 4> InputText {};

    ReportRunner m_reports { this, ReportRunner::HeldClose::Dropped };
};

} // namespace km
