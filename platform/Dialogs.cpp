#include "platform/Dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace km {

namespace {

    class QtUiBackend final : public UiBackend {
    public:
        int messageDlg(QWidget* parent, const QString& caption, const QString& text, MsgDlgType type,
            unsigned buttons, unsigned defaultButton) override
        {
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
            if (!set)
                set = QMessageBox::Ok;
            box.setStandardButtons(set);
            unsigned def = defaultButton;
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
            if (buttons & mbCancel)
                box.setEscapeButton(QMessageBox::Cancel);
            else if (buttons & mbNo)
                box.setEscapeButton(QMessageBox::No);
            box.exec();
            auto* clicked = box.clickedButton();
            for (const auto& m : map)
                if (clicked && clicked == box.button(m.sb))
                    return m.result;
            return (buttons & mbCancel) ? mrCancel : ((buttons & mbNo) ? mrNo : mrCancel);
        }

        bool inputQuery(
            QWidget* parent, const QString& caption, const QString& prompt, QString& value) override
        {
            bool ok = false;
            QString v = QInputDialog::getText(parent ? parent : QApplication::activeWindow(), caption, prompt,
                QLineEdit::Normal, value, &ok);
            if (ok)
                value = v;
            return ok;
        }

        void messageBeep(unsigned) override { QApplication::beep(); }
    };

    QtUiBackend& RealBackend()
    {
        static QtUiBackend backend;
        return backend;
    }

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
    return QApplication::applicationName();
}

int MessageDlg(
    const QString& text, MsgDlgType type, unsigned buttons, QWidget* parent, unsigned defaultButton)
{
    return Ui().messageDlg(parent, DefaultCaption(type), text, type, buttons, defaultButton);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value, QWidget* parent)
{
    return Ui().inputQuery(parent, caption, prompt, value);
}

void MessageBeep(unsigned kind)
{
    Ui().messageBeep(kind);
}

} // namespace km
