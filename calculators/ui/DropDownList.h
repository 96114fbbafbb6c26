// A drop-down list that says when its list is about to open. Its activated()
// signal is the user's doing only; code that sets the item does not raise it.
#pragma once

#include <QComboBox>

namespace km {

class DropDownList : public QComboBox {
    Q_OBJECT
public:
    explicit DropDownList(QWidget* parent = nullptr);
    void showPopup() override;

    /// True while the closed list handles a key press or a wheel turn, whatever
    /// the key: an activated() then is a step through the items, not a choice
    /// from the opened list.
    bool isStepping() const { return m_stepping; }

signals:
    /// Before the list opens.
    void dropDown();
    /// Enter or Return pressed while the list is closed.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool m_stepping = false;
};

} // namespace km
