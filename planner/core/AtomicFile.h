// Replacing a file so that it is never missing or half written: the content
// goes to a new file in the same folder, which is then renamed over the old one.
#pragma once

#include <cstddef>
#include <string>

namespace km {

/// Writes size bytes as the whole content of path. A symbolic link is written
/// through (the link stays), an existing file keeps its permission bits, and
/// a read-only file is refused. Returns an empty text on success, else the
/// reason (UTF-8); the old file is then as it was and no temporary file is left.
/// Temporary files that saves into the same folder left when their process
/// was killed midway are removed first.
std::string WriteFileAtomically(const std::string& path, const void* data, std::size_t size);

/// Lets a write past the file-size limit (ulimit -f) fail with its error
/// instead of ending the process; called once at start-up.
void LetWritesFailPastFileSizeLimit();

} // namespace km
