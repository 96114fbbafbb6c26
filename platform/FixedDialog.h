// The base of the program's fixed-layout dialogs: where they stand when shown,
// the work of their first and every showing, and what Enter and Esc do.
#pragma once

#include <QDialog>

namespace km {

/// Where a fixed dialog stands each time the program shows it.
enum class DialogPlacement { CentreOfScreen, CentreOverMainWindow };

/// What Enter and Esc do when they reach the dialog itself (not a control
/// that takes them first).
enum class DialogKeys {
    Standard, ///< as QDialog: Enter the default button, Esc cancels
    EscInert, ///< Esc does nothing (no cancel button)
    EnterEscInert, ///< neither does anything (no default and no cancel button)
};

/// A dialog with a fixed layout built in code.
class FixedDialog : public QDialog {
    Q_OBJECT
public:
    /// Names the dialog objectName, captions it and sets its window flags.
    FixedDialog(QWidget* parent, const char* objectName, const QString& caption, Qt::WindowFlags flags,
        DialogPlacement placement = DialogPlacement::CentreOfScreen, DialogKeys keys = DialogKeys::Standard);

protected:
    /// Once, the first time the dialog is shown, after it is placed.
    virtual void FirstShow() { }
    /// Every time the program shows the dialog, after FirstShow.
    virtual void Shown() { }

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DialogPlacement m_placement;
    DialogKeys m_keys;
    bool m_shownOnce = false;
};

} // namespace km
