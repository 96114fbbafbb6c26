// "Verify Large Payment": asks the user to confirm a payment larger than the
// balance, or to go back and change one of the two.
#pragma once

#include "platform/FixedDialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace km {

class TLargePayment : public FixedDialog {
    Q_OBJECT
public:
    enum Choice { None = 0, ThisIsCorrect = 1, ChangeBalance = 2, ChangePayment = 3 };

    explicit TLargePayment(QWidget* parent = nullptr);

    /// Fills the value panels, shows the window modally and returns the
    /// button chosen (0 when it closed without one).
    int VerifyLargePayment(const QString& name, double apr, double balance, double payment);

    int LargePaymentChoice = None;

    QFrame* Panel1 = nullptr;
    QLabel* Panel2 = nullptr;
    QLabel* Panel3 = nullptr;
    QLabel* Panel4 = nullptr;
    QLabel* Panel5 = nullptr;
    QLabel* Panel6 = nullptr;
    QLabel* Panel7 = nullptr;
    QLabel* Panel8 = nullptr;
    QLabel* Panel9 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

protected:
    void Shown() override;
    void changeEvent(QEvent* event) override;

private:
    void Choose(int choice);
};

} // namespace km
