#include "planner/ui/WebLinks.h"

#include "BuildSettings.h"

#include <QDesktopServices>
#include <QUrl>

namespace km {

namespace {
    std::function<void(const QString&)>& Opener()
    {
        static std::function<void(const QString&)> opener;
        return opener;
    }
} // namespace

QString WebSiteRoot()
{
    QString root = QString::fromUtf8(build::WebAddress);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

QString WebPageAddress(int kind)
{
    QString address = WebSiteRoot();
    if (kind == 1)
        address += QStringLiteral("help/");
    return address.left(255);
}

void OpenWithDesktop(const QString& address)
{
    if (Opener())
        Opener()(address);
    else
        QDesktopServices::openUrl(QUrl(address)); // no handler: nothing to report
}

void OpenWebPage(int kind)
{
    OpenWithDesktop(WebPageAddress(kind));
}

void SetWebOpenerForTesting(std::function<void(const QString&)> opener)
{
    Opener() = std::move(opener);
}

} // namespace km
