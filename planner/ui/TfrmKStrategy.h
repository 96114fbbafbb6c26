// "Change Payoff Strategy": the seven strategies with a description of each.
#pragma once

#include "platform/FixedDialog.h"
#include <QString>

#include <cstdint>

class QButtonGroup;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace km {

class TfrmKStrategy : public FixedDialog {
    Q_OBJECT
public:
    explicit TfrmKStrategy(QWidget* parent = nullptr);

    QGroupBox* RadioGroup1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    int ItemIndex() const;
    void SetItemIndex(int index);

    /// The description of a strategy index as one text, paragraphs separated
    /// by CR LF CR LF; "Coming soon!" outside 0..6.
    static QString Description(int index);
    /// Replaces the memo's text by the description of index.
    void ShowDescription(int index);

    void reject() override;

protected:
    void Shown() override;

private:
    QButtonGroup* m_group = nullptr;
};

/// Opens the dialog on strategy; only OK stores the chosen index into it.
void ChangeStrategy(std::uint8_t& strategy, QWidget* parent = nullptr);

} // namespace km
