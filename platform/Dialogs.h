// Message boxes, input boxes and beeps go through this one seam, so that the
// windows can be driven by tests without a modal box ever blocking.
#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace km {

enum class MsgDlgType { Warning, Error, Information, Confirmation, Custom };

// Button set flags and the modal results they give (the original platform's values).
enum MsgDlgButton : unsigned {
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
};

enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

/// Beep kinds: the simple beep (0xFFFF) and the default sound (0).
inline constexpr unsigned BeepSimple = 0xFFFF;
inline constexpr unsigned BeepDefault = 0;

/// Whether an input box shows its title inside, on its own line above the
/// prompt, as well: for titles that give the reason for asking, which a
/// window manager may cut short or not draw at all.
enum class InputTitle { TitleBarOnly, AlsoInBox };

/// What the windows ask of the platform's boxes.
class UiBackend {
public:
    virtual ~UiBackend() = default;
    /// Shows a message box; returns the ModalResult of the button pressed
    /// (mrCancel, or mrNo without Cancel, when the box is closed otherwise).
    virtual int messageDlg(QWidget* parent, const QString& caption, const QString& text, MsgDlgType type,
        unsigned buttons, unsigned defaultButton)
        = 0;
    /// Asks for a text; reason, unless empty, stands on its own line above the
    /// prompt. Returns false when cancelled (value then unchanged).
    virtual bool inputQuery(
        QWidget* parent, const QString& caption, const QString& reason, const QString& prompt, QString& value)
        = 0;
    virtual void messageBeep(unsigned kind) = 0;
};

/// The backend in use (the real Qt one unless a test installed another).
UiBackend& Ui();
/// Installs a backend (tests); nullptr restores the real one. Not owned.
void SetUiBackend(UiBackend* backend);

/// Title the original platform gives a message box of each type.
QString DefaultCaption(MsgDlgType type);

/// Message box with the type's own caption. defaultButton 0: the first button.
int MessageDlg(const QString& text, MsgDlgType type, unsigned buttons, QWidget* parent = nullptr,
    unsigned defaultButton = 0);
/// Input box; with InputTitle::AlsoInBox its caption is shown above the prompt too.
bool InputQuery(const QString& caption, const QString& prompt, QString& value, QWidget* parent = nullptr,
    InputTitle title = InputTitle::TitleBarOnly);
void MessageBeep(unsigned kind);

} // namespace km
