// The creditor dialog: one creditor's name, APR, balance, payment and type,
// entered or edited. Created once and reused for every entry.
#pragma once

#include "platform/FixedDialog.h"

#include <QString>

#include <cstdint>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace km {

class TCreditorInfo : public FixedDialog {
    Q_OBJECT
public:
    explicit TCreditorInfo(QWidget* parent = nullptr);
    ~TCreditorInfo() override;

    /// Shows the dialog modally for the entry the fields below describe.
    /// True: closed with OK, the fields hold the accepted creditor. False:
    /// cancelled, the fields are as the caller left them.
    bool ShowCreditorDialog();

    // Entry fields, written by the caller before ShowCreditorDialog.
    bool AddMode = true;
    QString EntryName;
    double EntryApr = 0.0;
    double EntryBalance = 0.0;
    double EntryPayment = 0.0;
    double EntryMinPayment = 0.0;
    std::uint8_t EntryType = 1; // 1 Credit Card, 2 Loan/Mortgage

    // The texts Esc puts back, one per edit.
    QString ConfirmedName;
    QString ConfirmedApr;
    QString ConfirmedBalance;
    QString ConfirmedPayment;

    /// Characters the APR field takes (0: no limit yet).
    int AprMaxLength() const { return m_aprMaxLength; }

    QLabel* Label1 = nullptr;
    QLabel* LabelName = nullptr;
    QLabel* LabelApr = nullptr;
    QLabel* LabelBal = nullptr;
    QLabel* LabelPmt = nullptr;
    QLineEdit* EditName = nullptr;
    QLineEdit* EditApr = nullptr;
    QLineEdit* EditBal = nullptr;
    QLineEdit* EditPmt = nullptr;
    QGroupBox* EntryRadioBtn = nullptr;
    QRadioButton* RadioCreditCard = nullptr;
    QRadioButton* RadioLoan = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void Shown() override { FormActivate(); }

private:
    void FormActivate();
    void EditNameChange();
    void EditAprChange();
    // Key handlers: true when the key is consumed.
    bool EditNameKeyPress(int key);
    bool EditAprKeyPress(int key);
    bool EditBalKeyPress(int key);
    bool EditPmtKeyPress(int key);
    void EditNameExit();
    void EditAprExit();
    void EditBalExit();
    void EditPmtExit();
    void EntryRadioBtnClick();
    void OKBtnClick();

    bool NumericFilter(QLineEdit* edit, int key);
    bool EnterOrEsc(QLineEdit* edit, int key, QString& confirmed, QLineEdit* next);
    void AmountExit(QLineEdit* edit, QString& confirmed, bool aprField);

    bool NameIsBlank();
    bool BalanceIsZero();
    bool PaymentIsZero();
    bool AmountIsZero(QLineEdit* edit, const QString& title, const QString& prompt, const QString& tooLarge);
    bool LargePaymentNotConfirmed();
    void LockDialogButtons(bool lock);

    int m_aprMaxLength = 0;
    QString m_nameShownText; // the name as it stood before the change being handled
    QString m_aprShownText; // the APR text likewise
    bool m_nameFiltering = false; // the name's filter is changing the text itself
};

} // namespace km
