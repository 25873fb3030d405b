#pragma once
// The character document: the one open character of the program. It owns the sheet (and with it
// the sheet's undo history and changed mark) and knows the character's file; it offers the
// operations on the whole character, which the windows and the command line call: new, load
// (replace or add), save and save as. The file goes through the file-system seam.
#include "core/base/FileSystem.h"
#include "core/catalog/Catalogs.h"
#include "core/sheet/Sheet.h"

#include <string>
#include <string_view>

namespace folio {

// Whether the sheet already holds a character: any advantage, gear, weapon or skill entry.
bool holdsCharacter(const Sheet& sheet);

// The mend after a load that added a file to a character: "Used On Gear" and "Used on Weapons"
// are recomputed from the tables (with the prices of the gear and weapon catalog tables, as a
// purchase does), and the cash remaining follows. A total whose catalog holds no records is left
// as it is.
void recomputeMoneyAfterAddingLoad(Sheet& sheet, const Grid& gearCatalog, const Grid& weaponCatalog);

class CharacterDocument {
public:
    // `catalogs` prices the money used after an adding load; it outlives the document. Without
    // catalogs, an adding load keeps the money totals as they are (as with empty catalogs).
    CharacterDocument();
    explicit CharacterDocument(const Catalogs& catalogs);
    CharacterDocument(const CharacterDocument&) = delete;
    CharacterDocument& operator=(const CharacterDocument&) = delete;

    Sheet& sheet() noexcept { return sheet_; }
    const Sheet& sheet() const noexcept { return sheet_; }

    // The file the character was last loaded from or saved to; empty for a new character.
    const std::string& fileName() const noexcept { return fileName_; }

    // The file system that loading and saving go through (tests put a failing one in); nullptr
    // restores the system's own.
    void setFileSystem(FileSystem* fs) noexcept { fileSystem_ = fs; }
    FileSystem& fileSystem() const noexcept { return fileSystem_ ? *fileSystem_ : systemFileSystem(); }

    // Changed since it was last saved, loaded or started (or undone back to that state).
    bool isModified() const { return sheet_.isModified(); }
    bool undo() { return sheet_.undo(); }
    bool redo() { return sheet_.redo(); }

    // New: the sheet of a fresh start, one step that undo takes back; no file.
    void newCharacter();

    // Whether the sheet holds a character: any advantage, gear, weapon or skill entry.
    bool holdsCharacter() const;

    // The bytes of the character file `path`, read whole before anything changes. Throws
    // FileError naming the file (File not found: "Hero.KSF"); a file larger than
    // kMaxCharacterBytes is not read, and the message gives its size.
    std::string readFile(const std::string& path) const;

    enum class LoadMode {
        // The file's character in place of the sheet's: a sheet that holds a character is made
        // new first. Afterwards the sheet counts as unchanged and `path` is the document's file.
        Replace,
        // The file's advantages, gear, weapons and skills added to the sheet's character, which
        // keeps all its single values (names, priorities, attributes, cash, Edge, advancement
        // points, mode). Advantages, weapons and skills are appended as the file has them, a
        // skill or advantage the character has already included; a gear item already in the gear
        // table gets the file's quantity on top of its own. Then the totals follow as after
        // buying each entry: Edge + 1 for each "ExtraEdge", the file's advantage points used on
        // top of the sheet's, the skill points used and roll modifiers from the skill table, the
        // money used with the catalogs' prices (see recomputeMoneyAfterAddingLoad). The file is
        // read whole before the sheet changes. The document's file stays, and the sheet counts
        // as changed once the file added anything.
        Add,
    };

    // Puts the bytes of the character file `path` (see readFile) into the sheet as one command;
    // a replacing load then runs the five priority rules. Any bytes are read by the file's rules;
    // only memory running out stops it: OutOfMemory ("Out of memory while loading "Hero.KSF"").
    // The sheet then holds the character before the load, or the new one a replacing load starts
    // with; after a replacing load the document has no file, and the sheet counts as changed.
    void load(const std::string& path, std::string_view bytes, LoadMode mode);

    // Whether the document's file was changed by another program since the document loaded it
    // (replacing) or last saved it: its content is no longer what was loaded or saved. A file
    // that is gone, or cannot be read, counts as unchanged; no file, too.
    bool fileChangedOutside() const;

    // Writes the character to `path` (see writeCharacterFile), which becomes the document's
    // file; the sheet then counts as unchanged. On failure FileError is thrown and nothing of
    // the document changes. An empty name writes nothing and gives false.
    bool saveAs(const std::string& path);
    // Writes the character to the document's file; false, writing nothing, when it has none.
    bool save() { return saveAs(fileName_); }

private:
    void loadBytes(const std::string& path, std::string_view bytes, LoadMode mode);
    void stopLoad(LoadMode mode);

    const Catalogs& catalogs_;
    Sheet sheet_;
    std::string fileName_;
    std::string fileBytes_; // the file's content as loaded or last saved
    FileSystem* fileSystem_ = nullptr;
};

} // namespace folio
