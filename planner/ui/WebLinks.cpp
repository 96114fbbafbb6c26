#include "planner/ui/WebLinks.h"

#include "common/MakerAddresses.h"
#include "platform/Dialogs.h"

#include <QDesktopServices>
#include <QUrl>

namespace km {

namespace {
    std::function<bool(const QString&)>& Opener()
    {
        static std::function<bool(const QString&)> opener;
        return opener;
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

bool OpenWithDesktop(const QString& address)
{
    if (Opener())
        return Opener()(address);
    return QDesktopServices::openUrl(QUrl(address));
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
    if (!OpenWithDesktop(address))
        MessageDlg(QStringLiteral("No web browser could be started.\n\n"
                                  "To see the page, open this address in a web browser:\n\n")
                + address,
            MsgDlgType::Warning, mbOK, parent);
}

void SetWebOpenerForTesting(std::function<bool(const QString&)> opener)
{
    Opener() = std::move(opener);
}

} // namespace km
