// "Change Pledge Money": the pledge the plan screen opened with, or an
// alternate whole-dollar amount the user types.
#pragma once

#include "platform/FixedDialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace km {

class TfrmKPledgeMoney : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmKPledgeMoney(QWidget* parent = nullptr);

    /// 0 Cancel, 1 Original Pledge Money, 2 Alternate Pledge Money.
    int PledgeChoice = 0;

    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // Cancel
    QPushButton* BitBtn2 = nullptr; // Original Pledge Money
    QPushButton* BitBtn3 = nullptr; // Alternate Pledge Money
    QPlainTextEdit* Memo1 = nullptr;
    QWidget* Panel1 = nullptr;

    /// The alternate amount typed, when it is a whole number from 0 to the
    /// largest 32-bit integer.
    static bool ParseAlternate(const QString& text, int& value);

    void reject() override;

protected:
    void Shown() override;

private:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
};

/// Shows the dialog over the two amounts. On either choice button, choice
/// becomes 1 or 2 and, for 2, alternate the amount typed; Cancel, Esc and the
/// close box leave both as they were. original is never changed.
void ChangePledgeMoney(double original, int& alternate, int& choice, QWidget* parent = nullptr);

} // namespace km
