// The maker's web pages, opened in the user's browser.
#pragma once

#include <QString>

#include <functional>

namespace km {

/// Address of the maker's home page, ending in "/" (a build setting).
QString WebSiteRoot();
/// The address of a page: kind 0 the home page, 1 its help page.
QString WebPageAddress(int kind);
/// Opens the page of that kind in the default browser; failures pass silently.
void OpenWebPage(int kind);

/// Opens an address (a web page or a local file) with the desktop's handler.
void OpenWithDesktop(const QString& address);

/// Replaces the opener (tests); an empty function restores the browser.
void SetWebOpenerForTesting(std::function<void(const QString&)> opener);

} // namespace km
