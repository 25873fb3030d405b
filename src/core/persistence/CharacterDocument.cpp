#include "core/persistence/CharacterDocument.h"

#include "core/base/Errors.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/CharacterFile.h"

namespace folio {

namespace {

const Catalogs& noCatalogs()
{
    static const Catalogs none;
    return none;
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
    sheet_.newCharacter();
}

bool CharacterDocument::holdsCharacter() const
{
    return folio::holdsCharacter(sheet_);
}

std::string CharacterDocument::readFile(const std::string& path) const
{
    std::string bytes;
    if (const int err = fileSystem().readFile(path, bytes))
        throw FileError::about(err, path);
    return bytes;
}

void CharacterDocument::load(const std::string& path, std::string_view bytes, LoadMode mode)
{
    Sheet::Batch batch(sheet_);
    if (mode == LoadMode::Replace && holdsCharacter())
        sheet_.newCharacter();
    loadCharacterFromBytes(sheet_, bytes);
    sheet_.runPriorityRules();
    if (mode == LoadMode::Add) {
        recomputeMoneyAfterAddingLoad(sheet_, catalogs_.gear, catalogs_.weapons);
        return;
    }
    sheet_.markSaved();
    fileName_ = path;
}

bool CharacterDocument::saveAs(const std::string& path)
{
    if (!writeCharacterFile(sheet_, path, fileSystem()))
        return false;
    sheet_.markSaved();
    fileName_ = path;
    // The sheet's observers see it saved under its file (the values stay as they are).
    sheet_.changed();
    return true;
}

} // namespace folio
