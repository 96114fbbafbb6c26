// Windows-1252 bytes to and from QString: what the plan document and the
// report data files hold (creditor names) and the amounts formatted for them,
// whose currency symbol may be byte 163. Paths, and messages that name them,
// go to and from the file system's own bytes. The plan's display name is made
// from its file name and held in UTF-8: QString::fromStdString reads it.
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
