// Windows-1252 bytes (files, plan names, formatted amounts) to and from QString.
#pragma once

#include "common/Win1252.h"

#include <QString>

#include <string>
#include <string_view>

namespace km {

inline QString ToQ(std::string_view win1252)
{
    return QString::fromStdString(Win1252ToUtf8(win1252));
}
inline std::string FromQ(const QString& text)
{
    return Utf8ToWin1252(text.toStdString());
}

} // namespace km
