/*
 * Adds skill packages to a sheet: a header row that carries the package's price, followed by rows
 * for its skills at no cost of their own. Clan packages are fixed lists, while an Inner Sphere
 * package combines two base skills with the skills picked in the choosers, at levels set by the
 * training type. The SkillPackages object holds the dialog's choices; its take methods check the
 * mode and the choices, add the rows through the free functions and then recompute the totals.
 * Skills are looked up in the loaded catalog, so activate has to run before a package is taken.
 */
#include "core/packages/Packages.h"

#include "core/base/Text.h"
#include "core/catalog/CatalogKinds.h"
#include "core/catalog/CatalogReader.h"

#include <algorithm>

namespace folio {

namespace {

// These names are looked up in the skill catalog when the package is taken, and a name not found
// there adds no row. Their spelling therefore has to follow the catalog, not the dictionary.
constexpr PackageSkill kPrimaryClanWarrior[] = {
    {"Gunnery-Ironstrider", 4},    {"Interrogation", 1},  {"Leadership", 1}, {"Medtech", 1},
    {"Piloting-Ironstrider", 3},   {"Small Arms", 2},     {"Survival", 1},   {"Tactics", 2},
    {"Technition-Ironstrider", 2}, {"Unarmed Combat", 1},
};

constexpr PackageSkill kSecondaryClanWarrior[] = {
    {"Gunnery-Ironstrider", 3},    {"Interrogation", 1},  {"Leadership", 1}, {"Medtech", 1},
    {"Piloting-Ironstrider", 2},   {"Small Arms", 2},     {"Survival", 1},   {"Tactics", 1},
    {"Technition-Ironstrider", 1}, {"Unarmed Combat", 1},
};

constexpr PackageSkill kClanPilot[] = {
    {"Gunnery-AeroSpace", 4}, {"Medtech", 1}, {"Piloting-Aerospace", 2},
    {"Small Arms", 1},        {"Tactics", 2}, {"Technition-AeroSpace", 2},
};

constexpr PackageSkill kClanElemental[] = {
    {"Blade", 1},
    {"Gunnery-Battle Suit", 3},
    {"Interrogation", 1},
    {"Medtech", 1},
    {"Piloting-Battle Suit", 3},
    {"Small Arms", 2},
    {"Survival", 1},
    {"Tactics", 1},
    {"Technition-Battle Suit", 1},
    {"Unarmed Combat", 2},
};

// Whether one of the chosen texts equals `name`, compared whole and without regard to letter case.
bool present(std::span<const std::string> chosen, std::string_view name)
{
    return std::any_of(chosen.begin(), chosen.end(),
                       [name](const std::string& text) { return equalsIgnoreCase(text, name); });
}

bool anyPresent(std::span<const std::string> chosen, std::initializer_list<std::string_view> names)
{
    return std::any_of(names.begin(), names.end(),
                       [chosen](std::string_view n) { return present(chosen, n); });
}

// How many of the groups have at least one name present: a group counts once, however many of
// its names were chosen and however often.
int groupsPresent(std::span<const std::string> chosen,
                  std::initializer_list<std::initializer_list<std::string_view>> groups)
{
    return static_cast<int>(std::count_if(groups.begin(), groups.end(),
                                          [chosen](const auto& group) { return anyPresent(chosen, group); }));
}

} // namespace

// The dialog's clanPackage is an index into this array, so the order of the entries matters. The
// price is text because it goes unchanged into the header row.
const std::array<ClanPackage, 4> kClanPackages = {{
    {"Primary Clan Warrior           20", "+Primary ClanWarrior Package", "20", kPrimaryClanWarrior},
    {"Secondary Clan Warrior     12", "+Secondary ClanWarrior Package", "12", kSecondaryClanWarrior},
    {"Clan Pilot                            16", "+Clan Pilot Package", "16", kClanPilot},
    {"Clan Elemental                   16", "+Clan Elemental Package", "16", kClanElemental},
}};

// Academies use six choosers, so their last two levels are 0 and are never read when the package
// is taken; the flag at the end turns on the remaining choosers.
const std::array<TrainingType, 4> kTrainingTypes = {{
    {"Basic Academy", {2, 2, 2, 1, 1, 1, 0, 0}, "9", false},
    {"Advanced Academy", {3, 3, 2, 2, 1, 1, 0, 0}, "15", false},
    {"Basic University", {2, 2, 2, 2, 1, 1, 1, 1}, "12", true},
    {"Advanced University", {3, 3, 2, 2, 2, 1, 1, 1}, "18", true},
}};

// Indexed by the value of Mos, so the entries must stay in the order of its enumerators; otherwise
// a failed check would return another specialty's message.
const std::array<MosRule, 6> kMosRules = {{
    {"AeroSpace Pilot", "You need both Piloting Aerospace and Gunnery Areospace for your MOS.  "},
    {"IronStrider", "You need both Piloting Ironstrider and Gunnery Ironstrider for your MOS.  "},
    {"Cavalry", "you need to take Gunnery-Conventional and either Piloting-Vtol or Drive for your MOS.  "},
    {"Infantry", "You need both Unarmed Combat and Support Weapons for your MOS.  "},
    {"Recon", "For this MOS you need to take 2 of the following:  DEmolitions, Preception, Security Systems, "
              "Stealth, or Tracking"},
    {"Technition",
     "For this MOS you need to take 2 of the following:  Communications, Computers, Engineering, "
     "Security Systems, Technition"},
}};

const std::array<PackageSkill, 2> kInnerSphereBaseSkills = {{{"Small Arms", 1}, {"Medtech", 1}}};

bool mosMet(Mos mos, std::span<const std::string> chosen)
{
    switch (mos) {
    case Mos::AeroSpacePilot:
        return present(chosen, "Gunnery-Aerospace") && present(chosen, "Piloting-Aerospace");
    case Mos::IronStrider:
        return present(chosen, "Gunnery-Ironstrider") && present(chosen, "Piloting-Ironstrider");
    case Mos::Cavalry:
        return present(chosen, "Gunnery-Conventional") && anyPresent(chosen, {"Drive", "Piloting-Vtol"});
    case Mos::Infantry: return present(chosen, "Unarmed Combat") && present(chosen, "Support Weapons");
    case Mos::Recon:
        // Each skill is a group of its own, so picking one twice does not help: Stealth in two
        // choosers counts 1 and fails, while Stealth and Tracking count 2 and pass.
        return groupsPresent(
                   chosen,
                   {{"Demolitions"}, {"Perception"}, {"Security Systems"}, {"Stealth"}, {"Tracking"}}) >= 2;
    case Mos::Technition:
        // Related skills share a group and count once: Technition-Mechanical with
        // Technition-Electronics gives 1 and fails, but either of them with Computer gives 2.
        return groupsPresent(chosen,
                             {{"Computer"},
                              {"Engineering"},
                              {"Security Systems"},
                              {"Technition-AeroSpace", "Technition-Ironstrider", "Technition-Electronics",
                               "Technition-Mechanical", "Technition-weapons"},
                              {"Communication-Standard", "Communication-Advanced"}}) >= 2;
    }
    // Reached only by a value that no case names; it counts as met, so no message is added.
    return true;
}

// The result always begins with kMosPassed, and a failure appends its message. Callers must
// therefore compare the whole text with kMosPassed, since a mere prefix test would accept
// failures. Having no specialty passes.
std::string checkMos(std::optional<Mos> mos, std::span<const std::string> chosen)
{
    std::string result(kMosPassed);
    if (mos && !mosMet(*mos, chosen))
        result += kMosRules[static_cast<std::size_t>(*mos)].message;
    return result;
}

// The leading "+" comes with the header text, as the "-" of a skill row marks what belongs to the
// package.
void appendPackageHeader(Sheet& sheet, std::string_view header, std::string_view cost)
{
    Sheet::Batch batch(sheet);
    sheet.skills.append({std::string(header), " ", std::string(cost), std::string(), " ", " ", " ", "0"});
    sheet.changed();
}

bool addPackageSkill(Sheet& sheet, const Grid& skillCatalog, std::string_view name, int level)
{
    if (name.empty())
        return false;
    // Looked up before the batch is opened, so an unknown name leaves the sheet untouched.
    const int found = skillCatalog.find(SkillCatalogColumn::Name, name);
    if (found < 0)
        return false;
    Sheet::Batch batch(sheet);
    const std::string levelText = toText(level);
    // The cost cell is "0" because the header row already carries the price of the whole package;
    // class and description are copied from the catalog row.
    sheet.skills.append({"-" + std::string(name), levelText, "0", std::string(),
                         skillCatalog.cell(SkillCatalogColumn::Class, found),
                         skillCatalog.cell(SkillCatalogColumn::Description, found), levelText, "0"});
    sheet.changed();
    // Only the roll modifiers are renewed here. The totals are left to the caller, which
    // recomputes them once after its last row.
    sheet.recalculateRollModifiers();
    return true;
}

SkillPackages::SkillPackages(Sheet& sheet, Catalogs& catalogs) : sheet_(sheet), catalogs_(catalogs)
{
    // Placeholder texts until the user picks something: the first six choosers all read
    // "ComboBox1", the seventh "ComboBox7". They pass through the same checks and catalog lookup
    // as a real choice.
    for (int i = 0; i < kChoosers; ++i) {
        choosers[static_cast<std::size_t>(i)] = i < 6 ? "ComboBox1" : "ComboBox" + toText(i + 1);
        levelTexts[static_cast<std::size_t>(i)] = "Skill Level";
    }
}

void SkillPackages::initialize()
{
    activate();
}

void SkillPackages::activate()
{
    // The panel follows the race priority whether or not the catalog can be read, so a character
    // never sees the other side's packages.
    showPanelForRace();
    loadCatalog(catalogs_, CatalogKind::Skills);
}

void SkillPackages::showPanelForRace()
{
    // A race priority of 2 or more selects the Clan side, 0 or 1 the Inner Sphere side.
    clanPanel = sheet_.racePriority.value() >= 2;
}

// Returns copies of the names, so the list stays usable when the catalog is loaded again.
std::vector<std::string> SkillPackages::catalogNames() const
{
    const Grid& catalog = catalogs_.skills;
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(catalog.rowCount()));
    // A cleared table (its file could not be read) holds rows without a name: they offer nothing.
    for (int r = catalog.firstDataRow(); r < catalog.rowCount(); ++r)
        if (const std::string_view name = catalog.firstCell(r); !name.empty())
            names.emplace_back(name);
    return names;
}

// An index outside the table, such as -1 for no selection, keeps the previous type with its levels
// and cost.
void SkillPackages::chooseTrainingType(int index)
{
    if (index < 0 || index >= static_cast<int>(kTrainingTypes.size()))
        return;
    const TrainingType& type = kTrainingTypes[static_cast<std::size_t>(index)];
    trainingType = index;
    universityChoosers = type.university;
    setLevelTexts(type.levels);
    cost = std::string(type.cost);
}

void SkillPackages::setLevelTexts(const std::array<int, kChoosers>& levels)
{
    for (std::size_t i = 0; i < levels.size(); ++i)
        levelTexts[i] = toText(levels[i]);
}

// A view into the choosers, not a copy: it follows later changes and must not outlive this object.
std::span<const std::string> SkillPackages::checkedChoosers() const
{
    const std::size_t count = universityChoosers ? kChoosers : 6;
    return std::span<const std::string>(choosers.data(), count);
}

std::string SkillPackages::checkMos() const
{
    std::optional<Mos> chosen;
    // Any other index means that no specialty is selected, which passes the check.
    if (mos >= 0 && mos < static_cast<int>(kMosRules.size()))
        chosen = static_cast<Mos>(mos);
    // The qualification is needed because the member of the same name hides the free function.
    return folio::checkMos(chosen, checkedChoosers());
}

// With no package selected nothing is added and no message is returned. The recomputations run in
// every case, also after the refusal in evolution mode.
InfoText SkillPackages::takeClanPackage()
{
    Sheet::Batch batch(sheet_);
    InfoText info;
    if (sheet_.mode == Mode::Evolution) {
        info = std::string(kPackagesOnlyAtCreation);
    } else if (clanPackage >= 0 && clanPackage < static_cast<int>(kClanPackages.size())) {
        const ClanPackage& package = kClanPackages[static_cast<std::size_t>(clanPackage)];
        appendPackageHeader(sheet_, package.header, package.cost);
        for (const PackageSkill& skill : package.skills)
            addPackageSkill(sheet_, catalogs_.skills, skill.name, skill.level);
    }
    sheet_.recalculateRollModifiers();
    sheet_.recalculateTotals();
    return info;
}

// The tests run in order, mode, training type, then specialty, and the first that fails gives the
// message; rows are added only when all three pass.
InfoText SkillPackages::takeInnerSpherePackage()
{
    Sheet::Batch batch(sheet_);
    InfoText info;
    if (sheet_.mode == Mode::Evolution) {
        info = std::string(kPackagesOnlyAtCreation);
    } else if (trainingType < 0) {
        info = std::string(kNoTrainingType);
    } else if (std::string result = checkMos(); result == kMosPassed) {
        addInnerSpherePackage();
    } else {
        info = std::move(result);
    }
    sheet_.recalculateTotals();
    return info;
}

void SkillPackages::addInnerSpherePackage()
{
    Sheet::Batch batch(sheet_);
    appendPackageHeader(sheet_, kInnerSphereHeader, cost);
    for (const PackageSkill& skill : kInnerSphereBaseSkills)
        addPackageSkill(sheet_, catalogs_.skills, skill.name, skill.level);
    // The same number as checkedChoosers uses, so the skills tested for the specialty are exactly
    // those taken. An academy adds at most 1 header, 2 base skills and 6 choices, 9 rows.
    const int taken = universityChoosers ? kChoosers : 6;
    for (int i = 0; i < taken; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The result is ignored on purpose: an empty or unknown choice just adds no row. A skill
        // chosen twice, or one that is also a base skill, gets a second row, as nothing here
        // merges them.
        addPackageSkill(sheet_, catalogs_.skills, choosers[at], toIntLenient(levelTexts[at]));
    }
    sheet_.recalculateTotals();
}

} // namespace folio
