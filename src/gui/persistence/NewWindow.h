#pragma once
// Another program window: a program of its own with a fresh sheet, or with a character file
// loaded, started in the same working directory. Each program has its own character, history and
// recovery copy, so characters in different windows never mix.
#include <functional>
#include <string>
#include <vector>

namespace folio {

// Starts another program window, with the character file `file` (file-system bytes, absolute)
// loaded when one is given. Reports a failure to start it.
void openNewWindow(const std::string& file = {});

// How a program is started with its arguments (file-system bytes): true when it started. Tests
// put their own in.
using ProgramStarter = std::function<bool(const std::vector<std::string>& arguments)>;
// Installs a starter and returns the one it replaces; an empty one restores the system's own.
ProgramStarter setProgramStarter(ProgramStarter starter);

} // namespace folio
