#pragma once
// The file rules of the Save As and Load dialogs, apart from their widgets: the mask, the
// "Overwrite" test, the file list of a directory and the working directory.
// File names are the file system's own bytes; they are not sheet text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

// The mask that the file-name edit shows when no file is chosen.
inline constexpr std::string_view kCharacterFileMask = "*.KSF";

// True when the text is exactly the mask "*.KSF" (letter case counts): Save and Load then write
// and read nothing.
bool isFileMask(std::string_view text) noexcept;

// The "Overwrite" test: does a file of this name exist? The text is taken as a pattern in which
// "*" stands for any run of characters and "?" for any one character, so the mask "*.KSF"
// counts as existing as soon as its directory holds any character file. A pattern's letter case
// is ignored, as in the file list; a plain name must exist exactly as written. Directories do
// not count. A relative name is taken against the working directory; an empty text names
// nothing.
bool fileExists(const std::string& text);

// Whether Save As would write over a file: `text` names an existing file exactly as written (a
// text with "*" or "?", such as the mask, names none).
bool wouldOverwrite(const std::string& text);

// Whether a file name matches a pattern of "*" and "?", ignoring letter case.
bool matchesPattern(std::string_view name, std::string_view pattern) noexcept;

// The names (without directory) of the plain files in `directory` whose names end in ".KSF" in
// any letter case, sorted ignoring letter case. A directory that cannot be read gives an empty
// list.
std::vector<std::string> characterFileList(const std::string& directory = ".");

// How many character files the list of recent characters keeps.
inline constexpr std::size_t kRecentCharacters = 10;

// `path` (relative to the working directory or absolute) as an absolute path without "." and ".."
// steps; symbolic links are left as they are.
std::string absolutePath(const std::string& path);

// The list of recent characters after the character file `path` (absolute) was loaded or saved:
// `path` first, then the others as they were, without `path` and without the files that are no
// longer there, at most kRecentCharacters.
std::vector<std::string> withRecentCharacter(const std::vector<std::string>& recent, const std::string& path);

// The files of `paths` that are there (plain files), in their order.
std::vector<std::string> presentFiles(const std::vector<std::string>& paths);

// The process's working directory, against which relative file names and the catalog files are
// resolved.
std::string workingDirectory();

// Makes `directory` the working directory; throws FileError ("File not found", ...) when it
// cannot be entered.
void changeWorkingDirectory(const std::string& directory);

} // namespace folio
