// The data folder through which report data files reach the report library,
// and the one writer of those files. The folder may lie in a program folder
// that other users can write, so it is kept private (0700, files 0600), and
// nothing is ever written through a symbolic link planted there. The reasons
// given name the folder or file in the file system's own bytes.
#pragma once

#include <string>

namespace km {

/// Creates the folder (0700 whatever the umask; missing parents as usual) or
/// takes an existing one, and makes it private. Returns an empty text when it
/// is ready, else the reason: it cannot be created, it is a symbolic link, or
/// it belongs to another user (such a folder is left as it is).
std::string PrepareDataFolder(const std::string& folder);
/// The same for a writer: false, with the reason in *error (when given), when
/// the folder cannot take files.
bool PrepareDataFolder(const std::string& folder, std::string* error);

/// Deletes every plain file in the folder, then the folder. Hidden files,
/// subfolders and links stay, and then so does the folder. A folder that is a
/// link or belongs to another user is left alone. Reports nothing.
void ClearDataFolder(const std::string& folder);

/// Writes content as a new file at path (mode 0600), replacing whatever entry
/// had that name, a link included, and never writing through one. The folder
/// must exist, be no link and belong to this user. Returns false and sets
/// error when the file cannot be written whole.
bool WriteDataFile(const std::string& path, const std::string& content, std::string* error = nullptr);

} // namespace km
