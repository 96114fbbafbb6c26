// Windows-1252 bytes (files, plan names, formatted amounts) to and from QString,
// and paths to and from the file system's own bytes.
#pragma once

#include "common/Win1252.h"

#include <QByteArray>
#include <QFile>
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

// A path is the file system's, not plan text: it keeps the bytes the file
// dialogs list, so any name they offer can be written and found again.
inline QString PathToQ(const std::string& native)
{
    return QFile::decodeName(QByteArray::fromStdString(native));
}
inline std::string PathFromQ(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace km
