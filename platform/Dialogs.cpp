/*
 * Routes the program's message boxes, text prompts and beeps through a replaceable backend:
 * MessageDlg, InputQuery and MessageBeep call Ui(), which returns the backend installed by
 * SetUiBackend or, while none is, a Qt backend built on first use. The Qt backend maps the
 * caller's button flags onto QMessageBox standard buttons and maps the clicked one back to a
 * result code. It also widens the input box so its title and prompt fit within the screen.
 * SetUiBackend only stores the pointer, so an installed backend must outlive its use, and passing
 * nullptr returns to the Qt one.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace km {

namespace {

    // The box fits its title and its text, never wider than the screen. The
    // window manager draws the title in a face of its own, larger than ours,
    // beside the icon and the buttons; a text wider than the screen wraps.
    void FitTitleAndText(QInputDialog& box)
    {
        auto* text = box.findChild<QLabel*>();
        if (!text)
            return;
        text->setTextFormat(Qt::PlainText);
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        (void)box.minimumSizeHint(); // lays the box out, margins and all
        // The width set below goes on the label, not the box, so the layout's side margins are
        // added here and taken off again when the label is sized.
        const QMargins margins = box.layout() ? box.layout()->contentsMargins() : QMargins();
        const int sides = margins.left() + margins.right();
        const int textWidth = text->sizeHint().width() + sides;
        // The title's room is its text plus six title-line heights for the icon and buttons.
        // Example: a 200 px title at 20 px height needs 320; a 250 px text with 20 px of margins
        // needs 270, so the box is 320 wide.
        int width = std::max(title.horizontalAdvance(box.windowTitle()) + 6 * title.height(), textWidth);
        const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
        constexpr int kFrame = 16; // the window manager's borders, left and right
        // With no screen at all, room equals width and nothing is clamped.
        const int room = screen ? screen->availableGeometry().width() - kFrame : width;
        if (width > room) {
            width = room;
            // Only a text that overflows wraps; when just the title is too long, the width is
            // capped and the text stays on one line.
            if (textWidth > room) {
                text->setWordWrap(true);
                text->setMaximumWidth(std::max(0, width - sides));
            }
        }
        // Raising the label's minimum width is what widens the box; max(0, ...) keeps a tiny room
        // from giving a negative width.
        text->setMinimumWidth(std::max(0, width - sides));
    }

    class QtUiBackend final : public UiBackend {
    public:
        int messageDlg(QWidget* parent, const QString& caption, const QString& text, MsgDlgType type,
            unsigned buttons, unsigned defaultButton) override
        {
            // With no parent given, the box sits over the active window.
            QMessageBox box(parent ? parent : QApplication::activeWindow());
            box.setWindowTitle(caption);
            box.setText(text);
            switch (type) {
            case MsgDlgType::Warning:
                box.setIcon(QMessageBox::Warning);
                break;
            case MsgDlgType::Error:
                box.setIcon(QMessageBox::Critical);
                break;
            case MsgDlgType::Information:
                box.setIcon(QMessageBox::Information);
                break;
            case MsgDlgType::Confirmation:
                box.setIcon(QMessageBox::Question);
                break;
            case MsgDlgType::Custom:
                box.setIcon(QMessageBox::NoIcon);
                break;
            }
            struct Map {
                unsigned flag;
                QMessageBox::StandardButton sb;
                int result;
            };
            static const Map map[] = {
                { mbYes, QMessageBox::Yes, mrYes },
                { mbNo, QMessageBox::No, mrNo },
                { mbOK, QMessageBox::Ok, mrOk },
                { mbCancel, QMessageBox::Cancel, mrCancel },
                { mbAbort, QMessageBox::Abort, mrAbort },
                { mbRetry, QMessageBox::Retry, mrRetry },
                { mbIgnore, QMessageBox::Ignore, mrIgnore },
            };
            QMessageBox::StandardButtons set;
            for (const auto& m : map)
                if (buttons & m.flag)
                    set |= m.sb;
            // With no recognised flag set, the box still gets an OK button so it can be closed.
            if (!set)
                set = QMessageBox::Ok;
            box.setStandardButtons(set);
            unsigned def = defaultButton;
            // Without a default, the first offered flag in table order wins: for mbNo | mbCancel
            // that is No.
            if (!def) {
                for (const auto& m : map)
                    if (buttons & m.flag) {
                        def = m.flag;
                        break;
                    }
            }
            for (const auto& m : map)
                if (m.flag == def)
                    box.setDefaultButton(m.sb);
            // Escape goes to Cancel when offered, else to No, else nothing is set.
            if (buttons & mbCancel)
                box.setEscapeButton(QMessageBox::Cancel);
            else if (buttons & mbNo)
                box.setEscapeButton(QMessageBox::No);
            box.exec();
            auto* clicked = box.clickedButton();
            // The clicked button may be null, so it is checked before it is matched against each
            // standard button.
            for (const auto& m : map)
                if (clicked && clicked == box.button(m.sb))
                    return m.result;
            // With no button matched, the result is mrNo only when No was offered without Cancel;
            // otherwise it is mrCancel.
            return (buttons & mbCancel) ? mrCancel : ((buttons & mbNo) ? mrNo : mrCancel);
        }

        bool inputQuery(QWidget* parent, const QString& caption, const QString& reason, const QString& prompt,
            QString& value) override
        {
            QInputDialog box(parent ? parent : QApplication::activeWindow());
            box.setWindowTitle(caption);
            // A non-empty reason goes on its own line above the prompt.
            box.setLabelText(reason.isEmpty() ? prompt : reason + QLatin1Char('\n') + prompt);
            box.setTextEchoMode(QLineEdit::Normal);
            box.setTextValue(value);
            FitTitleAndText(box);
            // On cancel, value is left as the caller passed it.
            if (box.exec() != QDialog::Accepted)
                return false;
            value = box.textValue();
            return true;
        }

        // The kind is ignored; every call gives the same beep.
        void messageBeep(unsigned) override { QApplication::beep(); }
    };

    QtUiBackend& RealBackend()
    {
        static QtUiBackend backend;
        return backend;
    }

    // Returning a reference to the static lets SetUiBackend assign it.
    UiBackend*& Installed()
    {
        static UiBackend* backend = nullptr;
        return backend;
    }

} // namespace

UiBackend& Ui()
{
    return Installed() ? *Installed() : RealBackend();
}
void SetUiBackend(UiBackend* backend)
{
    Installed() = backend;
}

QString DefaultCaption(MsgDlgType type)
{
    switch (type) {
    case MsgDlgType::Warning:
        return QStringLiteral("Warning");
    case MsgDlgType::Error:
        return QStringLiteral("Error");
    case MsgDlgType::Information:
        return QStringLiteral("Information");
    case MsgDlgType::Confirmation:
        return QStringLiteral("Confirm");
    case MsgDlgType::Custom:
        break;
    }
    // Custom has no fixed caption and uses the application's name.
    return QApplication::applicationName();
}

int MessageDlg(
    const QString& text, MsgDlgType type, unsigned buttons, QWidget* parent, unsigned defaultButton)
{
    return Ui().messageDlg(parent, DefaultCaption(type), text, type, buttons, defaultButton);
}

bool InputQuery(
    const QString& caption, const QString& prompt, QString& value, QWidget* parent, InputTitle title)
{
    // With AlsoInBox the caption is repeated inside the box, above the prompt.
    const QString reason = title == InputTitle::AlsoInBox ? caption : QString();
    return Ui().inputQuery(parent, caption, reason, prompt, value);
}

void MessageBeep(unsigned kind)
{
    Ui().messageBeep(kind);
}

} // namespace km
