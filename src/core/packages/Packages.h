#pragma once
// The training packages of the "Skill Packages" window (SkillPackagesDialog), apart from its widgets: the
// four fixed Clan packages, the Inner Sphere package built from a training type, an occupational specialty
// (MOS) and eight chosen skills, and the MOS check.
//
// A package goes into the skill table as one header row ("+" and the package name, carrying the
// package's price in skill points) followed by one member row per skill ("-" and the skill name,
// Cost "0", NCSTL the level the package gives). The skill catalog table is the program's
// (Catalogs::skills); a package skill that it does not hold is left out without a message.
#include "core/base/InfoText.h"
#include "core/catalog/Catalogs.h"
#include "core/sheet/Sheet.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace folio {

struct PackageSkill {
    std::string_view name;
    int level;
};

struct ClanPackage {
    std::string_view caption; // the radio button's caption: name, blanks, price
    std::string_view header;  // Skill cell of the header row
    std::string_view cost;    // Cost cell of the header row
    std::span<const PackageSkill> skills;
};

// RadioButton32, RadioButton31, RadioButton30, RadioButton29, top to bottom.
extern const std::array<ClanPackage, 4> kClanPackages;

struct TrainingType {
    std::string_view caption;
    std::array<int, 8> levels; // the levels of choosers 1 to 8 (Label1 .. Label8)
    std::string_view cost;     // the Cost label's caption
    bool university;           // ComboBox7 and ComboBox8 enabled and taken
};

// RadioButton1 .. RadioButton4.
extern const std::array<TrainingType, 4> kTrainingTypes;

struct MosRule {
    std::string_view caption;
    std::string_view message; // appended to "Errors: " when the rule is not met
};

// RadioButton5 .. RadioButton10, in this order.
enum class Mos { AeroSpacePilot, IronStrider, Cavalry, Infantry, Recon, Technition };
extern const std::array<MosRule, 6> kMosRules;

inline constexpr std::string_view kMosPassed = "Errors: ";
inline constexpr std::string_view kInnerSphereHeader = "+InnerSphere Package";
// Every Inner Sphere package holds these, before the chosen skills.
extern const std::array<PackageSkill, 2> kInnerSphereBaseSkills;
// The Inner Sphere "Take" with no training type chosen: nothing is added.
inline constexpr std::string_view kNoTrainingType =
    "Choose a Training Type first: it sets the skill levels and the cost of the package.";
// A "Take" while the sheet is in evolution mode: packages belong to the creation of a character
// (the evolution menu has no "Add Package"; the window may still be open from creation mode).
inline constexpr std::string_view kPackagesOnlyAtCreation =
    "Skill packages can only be taken while the character is being created.";

inline constexpr int kChoosers = 8;

// Whether the MOS's requirement holds for the chosen skill names (compared whole, letter case
// ignored; a name chosen twice counts once).
bool mosMet(Mos mos, std::span<const std::string> chosen);

// The MOS check: "Errors: " alone when no MOS is chosen or its rule is met, otherwise "Errors: "
// followed by the MOS's message.
std::string checkMos(std::optional<Mos> mos, std::span<const std::string> chosen);

// Appends a package header row: Skill `header`, Level, Class, Desc and NCSTL " ", Cost `cost`,
// ASP "0".
void appendPackageHeader(Sheet& sheet, std::string_view header, std::string_view cost);

// Adds one package member row for a catalog skill: looked up in `skillCatalog`'s name column
// (whole text, letter case ignored, first match; an empty name matches nothing). Not found:
// nothing happens. Found: one row is appended with Skill "-" and `name` as passed, Level and
// NCSTL `level`, Cost and ASP "0", Class and Desc from the catalog record; then
// recalculateRollModifiers. Returns whether a row was added.
bool addPackageSkill(Sheet& sheet, const Grid& skillCatalog, std::string_view name, int level);

// The state of the "Skill Packages" window's controls and its handlers. The window writes the
// user's choices into it, calls the handler and shows the state afterwards.
class SkillPackages {
public:
    SkillPackages(Sheet& sheet, Catalogs& catalogs);

    int clanPackage = -1;  // index into kClanPackages of the checked Clan radio button (-1: none)
    int trainingType = -1; // index into kTrainingTypes (RadioButton1..4; -1: none)
    int mos = -1;          // index into kMosRules (RadioButton5..10; -1: none)
    std::array<std::string, kChoosers> choosers;   // ComboBox1 .. ComboBox8 texts
    std::array<std::string, kChoosers> levelTexts; // Label1 .. Label8 captions
    std::string cost = "Cost:9";                   // the label `Cost`
    bool universityChoosers = false;               // ComboBox7, ComboBox8 enabled
    bool clanPanel = false;                        // GroupBox5 shown (GroupBox2 hidden otherwise)

    // Start-up: reads the skill catalog and sets the panel. The names of the catalog, for the
    // choosers' item lists, are then catalogNames(). Throws FileError (the panel is set first).
    void initialize();
    // Each activation: the panel follows the race priority, then the skill catalog is read again
    // (FileError leaves the catalog table cleared).
    void activate();
    // Clan panel for race priority 2 or more, Inner Sphere panel for 0 or 1.
    void showPanelForRace();
    std::vector<std::string> catalogNames() const;

    // RadioButton1Click .. RadioButton4Click: the training type `index`.
    void chooseTrainingType(int index);
    // Writes the eight levels into the level captions.
    void setLevelTexts(const std::array<int, kChoosers>& levels);

    // The chooser texts that the MOS check reads: all eight under a University type, the first six
    // otherwise (choosers 7 and 8 are not taken then, so they cannot satisfy the MOS).
    std::span<const std::string> checkedChoosers() const;
    std::string checkMos() const;

    // Clan "Take": the checked package, if any; then recalculateRollModifiers and recalculateTotals. In
    // evolution mode nothing is added and the message kPackagesOnlyAtCreation is returned.
    InfoText takeClanPackage();
    // Inner Sphere "Take": in evolution mode, the message kPackagesOnlyAtCreation; with no training
    // type, the message kNoTrainingType; otherwise the MOS check, and its message when it fails;
    // the package only when it passes. recalculateTotals in every case.
    InfoText takeInnerSpherePackage();
    // The Inner Sphere package: header with the Cost caption, "Small Arms" 1, "Medtech" 1, then
    // choosers 1 to 6 (and 7, 8 under a University type) at their level captions (lenient, 0 when
    // not a number); recalculateTotals.
    void addInnerSpherePackage();

private:
    Sheet& sheet_;
    Catalogs& catalogs_;
};

} // namespace folio
