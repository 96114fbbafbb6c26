// The program's text files: single-byte lines, each ended by CR LF, no header.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace km {

/// Writes the lines (Windows-1252 bytes), each followed by CR LF, as a report
/// data file through WriteDataFile (common/DataFolder.h), replacing the file.
/// Returns false and sets error when the file cannot be written whole.
bool WriteLineFile(
    const std::string& path, const std::vector<std::string>& lines, std::string* error = nullptr);

/// Reads a line file; lines end at CR LF, LF or CR. Returns nothing when the
/// file cannot be opened or read.
std::optional<std::vector<std::string>> ReadLineFile(const std::string& path);

/// Splits text into lines as ReadLineFile does.
std::vector<std::string> SplitLines(const std::string& text);

} // namespace km
