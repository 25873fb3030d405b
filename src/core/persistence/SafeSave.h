#pragma once
// The safe save: a file replaced so that a failure never destroys what was there.
#include "core/base/FileSystem.h"

#include <string>
#include <string_view>

namespace folio {

// Replaces (or creates) the file `path` with `bytes` so that a failure never destroys what was
// there. Normally the bytes go into a new file beside it, under a name nobody can guess and with
// no more access than the old file allows from its first moment; it is flushed to the disk and
// only then renamed over the old one, keeping the old file's owner and group (where allowed),
// permission bits and access control list. Temporary files of earlier saves of the same file
// whose process is gone are removed first, except the complete copy of a save that was stopped
// while it wrote over the file in place, where the file does not hold that copy's content: the
// copy is then kept under a visible name ("hero.KSF.new") and nothing is saved, with a FileError
// naming both files. On any failure the old file stays exactly as it was,
// the new file is removed, and FileError is thrown with the platform-style message; a save into a
// folder that does not exist says so, naming the folder and the file after "File not found: ".
// A file with several names (hard links), or one in a folder where no new file can be made, is
// written over in place so that it keeps its names: after making sure the bytes fit and, where
// the folder allows, after a complete flushed copy was made beside it, which is removed only once
// the file, read back, holds the whole new content. A failure while writing in place says so,
// naming the file and the complete copy, which is then kept.
void writeFileSafely(FileSystem& fs, const std::string& path, std::string_view bytes);

} // namespace folio
