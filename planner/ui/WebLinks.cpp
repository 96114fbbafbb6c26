#include "planner/ui/WebLinks.h"

#include "common/MakerAddresses.h"
#include "platform/Dialogs.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace km {

namespace {
    std::function<bool(const QString&)>& Opener()
    {
        static std::function<bool(const QString&)> opener;
        return opener;
    }

    /// The parent of the openers still running; never deleted, so a quit
    /// leaves them running.
    QObject* RunningOpeners()
    {
        static QObject* const openers = new QObject;
        return openers;
    }
} // namespace

QString WebSiteRoot()
{
    QString root = QString::fromStdString(Addresses().WebAddress);
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString WebPageAddress(int kind)
{
    QString address = WebSiteRoot();
    if (address.isEmpty())
        return address;
    if (kind == 1)
        address += QStringLiteral("help/");
    return address.left(255);
}

void OpenWithDesktop(const QString& address, std::function<void(bool)> done)
{
    if (!done)
        done = [](bool) {};
    if (Opener()) {
        done(Opener()(address));
        return;
    }
    // xdg-open's exit status is the only word on whether a browser came up.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (program.isEmpty()) {
        done(false);
        return;
    }
    // Without a desktop of its own, xdg-open runs the browser and returns only
    // when it closes: so it is waited for through its signals, and deleted
    // only once it has ended, as deleting a running QProcess kills it.
    auto* process = new QProcess(RunningOpeners());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(
        process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return; // a crash ends in finished too
            process->deleteLater();
            done(false);
        });
    QObject::connect(
        process, &QProcess::finished, process, [process, done](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            done(status == QProcess::NormalExit && code == 0);
        });
    process->start(program, { address });
}

void OpenWebPage(int kind, QWidget* parent)
{
    const QString address = WebPageAddress(kind);
    if (address.isEmpty()) {
        MessageDlg(QStringLiteral("This copy of Korvi Mavren has no web address."), MsgDlgType::Information,
            mbOK, parent);
        return;
    }
    // Without a browser the desktop only writes to the terminal, which the user never sees.
    // The answer may come late, when the window it belongs over is gone.
    const QPointer<QWidget> window(parent);
    OpenWithDesktop(address, [window, hadWindow = parent != nullptr, address](bool opened) {
        if (opened || (hadWindow && !window))
            return;
        MessageDlg(QStringLiteral("No web browser could be started.\n\n"
                                  "To see the page, open this address in a web browser:\n\n")
                + address,
            MsgDlgType::Warning, mbOK, window);
    });
}

void SetWebOpenerForTesting(std::function<bool(const QString&)> opener)
{
    Opener() = std::move(opener);
}

} // namespace km
