// The folder of the running program file, from which the data folder, the
// preference file and the help file are named (with a trailing "/").
#pragma once

#include <string>

namespace km {

/// Folder of the running executable, with its trailing "/".
std::string ProgramFolder();
/// Overrides the program folder (tests); empty restores the real one.
void SetProgramFolderForTesting(const std::string& folder);

} // namespace km
