#include "core/persistence/CharacterDocument.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/SafeSave.h"
#include "core/sheet/SheetTables.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>
#include <utility>

namespace folio {

namespace {

const Catalogs& noCatalogs()
{
    static const Catalogs none;
    return none;
}

constexpr std::string_view kExtraEdge = "ExtraEdge";

bool blank(const Grid::Row& row)
{
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return cell.empty(); });
}

// The rows of a table read from a file below the sheet's own; a row with no cell filled (the one
// row of an empty table) holds nothing to add.
void appendRows(Grid& table, const Grid& file)
{
    for (int r = file.firstDataRow(); r < file.rowCount(); ++r)
        if (!blank(file.row(r)))
            table.append(file.row(r));
}

// The gear read from a file, as bought: an item the gear table holds already (letter case
// ignored) gets the file's quantity on top of its own, a quantity that is not a whole number
// counting as 1; any other item gets its row as the file has it. A row without an item names no
// gear.
void addGearRows(Grid& gear, const Grid& file)
{
    for (int r = file.firstDataRow(); r < file.rowCount(); ++r) {
        const Grid::Row& row = file.row(r);
        if (row[GearColumn::Item].empty())
            continue;
        const int at = gear.find(GearColumn::Item, row[GearColumn::Item]);
        if (at < 0) {
            gear.append(row);
            continue;
        }
        const std::int64_t quantity = std::int64_t{toIntLenient(gear.cell(GearColumn::Quantity, at), 1)} +
                                      toIntLenient(row[GearColumn::Quantity], 1);
        gear.setCell(GearColumn::Quantity, at, toText(quantity));
    }
}

// The entries of the character read into `file` added to the sheet's character, which keeps its
// own single values; the totals follow as after buying each entry. The advantages cost what they
// cost the file's character (its advantage points used).
void addCharacter(Sheet& s, const Sheet& file, const Catalogs& catalogs)
{
    Sheet::Batch batch(s);
    if (!file.advantages.empty()) {
        const auto extraEdges = std::count(file.advantages.begin(), file.advantages.end(), kExtraEdge);
        if (extraEdges > 0)
            s.edge = toText(std::int64_t{toIntLenient(s.edge)} + extraEdges);
        s.advantagePointsUsed = toText(std::int64_t{toIntLenient(s.advantagePointsUsed)} +
                                       toIntLenient(file.advantagePointsUsed));
        s.advantages.insert(s.advantages.end(), file.advantages.begin(), file.advantages.end());
    }
    addGearRows(s.gear, file.gear);
    appendRows(s.weapons, file.weapons);
    appendRows(s.skills, file.skills);
    s.changed();
    s.applyExceptionalAdvantages();
    s.recalculateRollModifiers();
    recomputeMoneyAfterAddingLoad(s, catalogs.gear, catalogs.weapons);
}

} // namespace

bool holdsCharacter(const Sheet& s)
{
    const auto hasEntry = [](const Grid& table) {
        for (int r = table.firstDataRow(); r < table.rowCount(); ++r)
            if (!table.cell(table.keyColumn(), r).empty())
                return true;
        return false;
    };
    return !s.advantages.empty() || hasEntry(s.gear) || hasEntry(s.weapons) || hasEntry(s.skills);
}

void recomputeMoneyAfterAddingLoad(Sheet& s, const Grid& gearCatalog, const Grid& weaponCatalog)
{
    Sheet::Batch batch(s);
    const std::string gearMoney = s.gearMoney;
    const std::string weaponMoney = s.weaponMoney;
    recalculateMoneyTotals(s, gearCatalog, weaponCatalog);
    if (gearCatalog.isEmpty())
        s.gearMoney = gearMoney;
    if (weaponCatalog.isEmpty())
        s.weaponMoney = weaponMoney;
    s.recalculateTotals();
}

CharacterDocument::CharacterDocument() : CharacterDocument(noCatalogs())
{
}

CharacterDocument::CharacterDocument(const Catalogs& catalogs) : catalogs_(catalogs)
{
}

void CharacterDocument::newCharacter()
{
    // The sheet's observers see the document without its file.
    fileName_.clear();
    fileBytes_.clear();
    sheet_.newCharacter();
}

bool CharacterDocument::holdsCharacter() const
{
    return folio::holdsCharacter(sheet_);
}

std::string CharacterDocument::readFile(const std::string& path) const
{
    FileSystem::ReadResult read;
    try {
        read = fileSystem().readFileKeepingPart(path, kMaxCharacterBytes);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("reading \"" + path + "\"");
    }
    if (read.error == EFBIG)
        throw FileError(tooLargeCharacterMessage(path, read.size));
    if (read.error != 0)
        throw FileError::about(read.error, path);
    return std::move(read.bytes);
}

void CharacterDocument::load(const std::string& path, std::string_view bytes, LoadMode mode)
{
    try {
        loadBytes(path, bytes, mode);
    } catch (const std::bad_alloc&) {
        stopLoad(mode);
        throw OutOfMemory("loading \"" + path + "\"");
    } catch (const OutOfMemory&) { // the history could not keep the load's steps
        stopLoad(mode);
        throw OutOfMemory("loading \"" + path + "\"");
    }
}

void CharacterDocument::stopLoad(LoadMode mode)
{
    // Which character the sheet then holds, the one before or the new one a replacing load
    // starts with, is not certain once the history had to let its steps go: after a replacing
    // load, the sheet has no file and counts as changed.
    if (mode == LoadMode::Replace) {
        fileName_.clear();
        sheet_.markUnsaved();
    }
    sheet_.dropUnrecordedChanges();
}

void CharacterDocument::loadBytes(const std::string& path, std::string_view bytes, LoadMode mode)
{
    if (mode == LoadMode::Add) {
        // The file is read whole before the sheet changes at all.
        Sheet file;
        loadCharacterFromBytes(file, bytes);
        addCharacter(sheet_, file, catalogs_);
        return;
    }
    Sheet::Batch batch(sheet_);
    if (holdsCharacter())
        sheet_.newCharacter();
    loadCharacterFromBytes(sheet_, bytes);
    sheet_.runPriorityRules();
    sheet_.markSaved();
    fileName_ = path;
    fileBytes_ = bytes;
}

bool CharacterDocument::fileChangedOutside() const
{
    if (fileName_.empty())
        return false;
    std::string now;
    // A file that is gone or cannot be read holds nothing a save could lose; the save reports
    // what stops it.
    if (fileSystem().readFile(fileName_, now) != 0)
        return false;
    return now != fileBytes_;
}

bool CharacterDocument::saveAs(const std::string& path)
{
    if (path.empty())
        return false;
    std::string bytes = saveCharacterToBytes(sheet_);
    writeFileSafely(fileSystem(), path, bytes);
    sheet_.markSaved();
    fileName_ = path;
    fileBytes_ = std::move(bytes);
    // The sheet's observers see it saved under its file (the values stay as they are).
    sheet_.changed();
    return true;
}

} // namespace folio
