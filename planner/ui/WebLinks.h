// The maker's web pages, opened in the user's browser.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace km {

/// Address of the maker's home page, ending in "/"; empty when the build names none.
QString WebSiteRoot();
/// The address of a page: kind 0 the home page, 1 its help page; empty without a home page.
QString WebPageAddress(int kind);
/// Opens the page of that kind in the default browser. Without an address, or
/// when no browser starts, a message box over parent says so.
void OpenWebPage(int kind, QWidget* parent = nullptr);

/// Opens an address (a web page or a local file) with the desktop's handler
/// without waiting for it; done learns, maybe much later, whether it
/// succeeded: false when it could not be started, failed or crashed.
void OpenWithDesktop(const QString& address, std::function<void(bool)> done = {});

/// Replaces the opener (tests): it answers at once whether a handler
/// succeeded. An empty function restores the desktop's.
void SetWebOpenerForTesting(std::function<bool(const QString&)> opener);

} // namespace km
