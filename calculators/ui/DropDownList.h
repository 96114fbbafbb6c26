// A drop-down list that says when its list is about to open. Its activated()
// signal is the user's choice only; code that sets the item does not raise it.
#pragma once

#include <QComboBox>

namespace km {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);
    void showPopup() override;

signals:
    /// Before the list opens.
    void dropDown();
};

} // namespace km
