#pragma once
// The recent characters: the last character files loaded or saved (at most kRecentCharacters,
// newest first), kept in the settings as absolute file-system paths, so that the File menu and
// the Load and Save As windows offer them for a choice in one click.
#include <string>
#include <vector>

namespace folio {

// The recent characters whose files are there.
std::vector<std::string> recentCharacters();

// The character file `path` (absolute, or relative to the working directory) was loaded or saved.
void rememberCharacter(const std::string& path);

} // namespace folio
