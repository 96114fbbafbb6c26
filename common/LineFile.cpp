/*
 * Writes lines as CR LF-terminated text through WriteDataFile and reads such files back, splitting
 * on CR LF, LF or CR alike.
 */
#include "common/LineFile.h"

#include "common/DataFolder.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace km {

bool WriteLineFile(const std::string& path, const std::vector<std::string>& lines, std::string* error)
{
    std::string content;
    for (const auto& l : lines) {
        content += l;
        content += "\r\n";
    }
    return WriteDataFile(path, content, error);
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // CR LF counts as one break, but a lone CR or LF each ends a line, so "a\r\rb" gives
            // "a", "" and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            cur += c;
        }
    }
    // A final line without a break is kept; a trailing break adds no empty line, so "a\r\n" gives
    // one line and empty text gives none.
    if (!cur.empty())
        lines.push_back(cur);
    return lines;
}

std::optional<std::vector<std::string>> ReadLineFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a hard read error rejects the text; an empty file still splits, into no lines.
    if (in.bad())
        return std::nullopt;
    return SplitLines(text);
}

} // namespace km
