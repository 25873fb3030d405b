/*
 * Draws the character sheet as boxes and text lines at fixed layout coordinates, on a preview or a
 * printer page. SheetBuilder::buildSheet() runs the steps in order between beginSheet() and
 * endSheet(); PreviewSheet passes coordinates on unchanged, while PrinterSheet scales them from 72
 * units per inch to the printer's dots. Pen width and font persist on the surface between steps,
 * so a step that changes them affects those after it. Each box's frame is drawn before its texts,
 * because a rectangle is filled white and would cover them.
 */
#include "core/printing/SheetLayout.h"

#include "core/base/Text.h"
#include "core/sheet/Sheet.h"
#include "core/sheet/SheetTables.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace folio {

namespace {

// `n` must not be negative: the cast would turn it into a huge length.
std::string blanks(int n)
{
    return std::string(static_cast<std::size_t>(n), ' ');
}

// Tick boxes of the Edge row run right from x 95; the 52nd starts at x 605, the last that can
// start on a page 8.5 inches wide. An Edge beyond that draws what a page can hold.
constexpr int kMaxEdgeBoxes = 52;

} // namespace

// Cuts first, then pads: ("Sword", 8, 3) gives "Swo" and five blanks. A `cut` of 0 or less cuts
// nothing, and a text longer than `width` is not shortened by it, so a column holds its width only
// when `cut` is between 1 and `width`.
std::string fixedField(std::string_view text, int width, int cut)
{
    std::string out(cut > 0 && static_cast<std::size_t>(cut) < text.size()
                        ? text.substr(0, static_cast<std::size_t>(cut))
                        : text);
    if (width > 0 && out.size() < static_cast<std::size_t>(width))
        out.append(static_cast<std::size_t>(width) - out.size(), ' ');
    return out;
}

// The name is cut to 20 and padded to 25, so the level starts after 26 characters. Level and
// modifier are not padded; a longer one moves what follows to the right.
std::string skillLine(const Sheet& sheet, int row)
{
    const Grid& g = sheet.skills;
    return fixedField(g.cell(SkillColumn::Name, row), 25, 20) + " " + g.cell(SkillColumn::Level, row) +
           blanks(4) + g.cell(SkillColumn::RollModifier, row) + blanks(3) + g.cell(SkillColumn::Asp, row);
}

// Every field has a fixed width, so the columns line up from row to row: 64 characters on paper,
// 56 in the preview, the difference being the name field.
std::string weaponLine(const Sheet& sheet, int row, Rendering rendering)
{
    const Grid& g = sheet.weapons;
    const bool paper = rendering == Rendering::Printer;
    return fixedField(g.cell(WeaponColumn::Name, row), paper ? 23 : 15, paper ? 22 : 15) +
           fixedField(g.cell(WeaponColumn::Skill, row), 10, 10) + blanks(3) +
           fixedField(g.cell(WeaponColumn::Damage, row), 5, 5) + blanks(3) +
           fixedField(g.cell(WeaponColumn::ShortRange, row), 3, 3) + blanks(3) +
           fixedField(g.cell(WeaponColumn::MediumRange, row), 3, 3) + blanks(3) +
           fixedField(g.cell(WeaponColumn::LongRange, row), 3, 3) + blanks(2) +
           fixedField(g.cell(WeaponColumn::Ammo, row), 3, 3);
}

int scaleToResolution(int base, int resolution, int value)
{
    if (base == 0)
        return 0;
    // Multiplies before dividing, in 64 bits, so that the product of two ints cannot overflow and
    // the fraction is lost only once: 15 units at 300 dots per inch and base 72 give 4500 / 72 =
    // 62.
    const std::int64_t q = static_cast<std::int64_t>(resolution) * value / base;
    return static_cast<int>(
        std::clamp<std::int64_t>(q, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int resolutionFromText(std::string_view text)
{
    return toIntLenient(text, 300);
}

// ---- The sheet ----

void SheetBuilder::buildSheet()
{
    // Must come before the first surface() call: on the printer the page exists only from here on,
    // and surface() throws without one.
    beginSheet();
    surface().setFontName("Courier New");
    surface().setFontSize(7);
    buildNameBox();
    buildAttributesBox();
    buildCharacteristicsBox();
    buildMiscBox();
    buildAdvantageBox();
    buildGearBox();
    buildDamageBox();
    buildSkillBox();
    buildWeaponBox();
    buildConditionMonitor();
    buildConstructionDataBox();
    buildMoneyBox();
    endSheet();
}

void SheetBuilder::buildNameBox()
{
    surface().setPenWidth(1);
    surface().setFontSize(12);
    box(40, 30, 523, 50);
    text(41, 31, 300, 49, 41, 31, sheet().characterName);
    text(300, 31, 522, 49, 300, 31, sheet().playerName);
    // Back to the size set in buildSheet(); the later boxes set no font size and would otherwise
    // be drawn at 12 points.
    surface().setFontSize(7);
}

void SheetBuilder::buildAttributesBox()
{
    const Sheet& s = sheet();
    surface().setPenWidth(1);
    box(20, 60, 200, 140);
    line(40, 70, 180, 80, "Attributes" + blanks(5) + "Lvl" + blanks(5) + "Save");
    struct Attribute {
        const char* label;
        int level;
        int value;
    };
    // The Build row shows fullBuild() as its level but takes its save from build; the other rows
    // use one value for both.
    const Attribute rows[] = {
        {"Build     BLD     ", s.fullBuild(), s.build.value()},
        {"Reflexes  REF     ", s.reflexes.value(), s.reflexes.value()},
        {"Intuition ITN     ", s.intuition.value(), s.intuition.value()},
        {"Learn     LRN     ", s.learn.value(), s.learn.value()},
        {"Charisma  CHA     ", s.charisma.value(), s.charisma.value()},
    };
    int y = 85;
    for (const Attribute& a : rows) {
        // The save is 12 less the value, so 4 prints 8. The subtraction runs in 64 bits, so an
        // extreme value cannot overflow.
        line(30, y, 190, y + 10, a.label + toText(a.level) + blanks(6) + toText(12 - std::int64_t{a.value}));
        y += 10;
    }
}

// The formulas are label text only; the results are printed as the sheet holds them and nothing is
// computed here.
void SheetBuilder::buildCharacteristicsBox()
{
    const Sheet& s = sheet();
    surface().setPenWidth(1);
    box(20, 160, 200, 235);
    line(30, 170, 180, 185, blanks(4) + "Characteristics" + blanks(2));
    line(30, 185, 190, 195, "Athletic   (18-BLD-REF)   " + s.athletic);
    line(30, 195, 190, 205, "Physical   (18-REF-INT)   " + s.physical);
    line(30, 205, 190, 215, "Mental     (18-ITN-LRN)   " + s.mental);
    line(30, 215, 190, 225, "Social     (18-ITN-CHA)   " + s.social);
}

void SheetBuilder::buildMiscBox()
{
    surface().setPenWidth(1);
    box(20, 250, 200, 335);
    line(30, 260, 190, 270, "Miscellaneous");
    line(30, 275, 190, 285, "Edge(s):  " + sheet().edge);
    line(30, 285, 80, 295, "Edges Used:");
    // An Edge of 3 gives boxes starting at x 95, 105 and 115; zero or a negative number gives
    // none. The limit also keeps a huge number from drawing endlessly.
    const int edges = std::min(toIntLenient(sheet().edge, 1), kMaxEdgeBoxes);
    for (int k = 1; k <= edges; ++k)
        box(85 + 10 * k, 285, 95 + 10 * k, 295);
    line(30, 305, 100, 315, "AP Earned");
    box(80, 295, 115, 330);
    line(120, 305, 159, 315, "AP Used");
    box(160, 295, 195, 330);
}

void SheetBuilder::buildAdvantageBox()
{
    const int bottom = pageBottom();
    surface().setPenWidth(1);
    box(215, 135, 335, 235);
    line(220, 145, 330, 155, blanks(2) + "Advantages");
    int y = 155;
    for (const std::string& advantage : sheet().advantages) {
        // Rows only go down, so the first one starting at or below the bottom ends the list;
        // nothing after it could be seen.
        if (y >= bottom)
            break;
        line(220, y, 330, y + 10, advantage);
        y += 10;
    }
}

void SheetBuilder::buildGearBox()
{
    const int bottom = pageBottom();
    const Grid& g = sheet().gear;
    surface().setPenWidth(1);
    box(20, 345, 200, 706);
    line(30, 355, 190, 365, blanks(2) + "Gear");
    // Row 0 is not printed, as the box has a heading of its own; row 1 starts at y 380.
    for (int r = 1; r < g.rowCount(); ++r) {
        const int y = 370 + 10 * r;
        if (y >= bottom)
            break;
        line(30, y, 190, y + 10, "(" + g.cell(GearColumn::Quantity, r) + ") " + g.cell(GearColumn::Item, r));
    }
}

void SheetBuilder::buildDamageBox()
{
    // Kept in 64 bits so that the multiples below cannot overflow. A full build of 5 prints 10,
    // 30, 15 and 15.
    const std::int64_t b = sheet().fullBuild();
    surface().setPenWidth(1);
    box(215, 245, 335, 320);
    line(225, 250, 325, 260, "Damage Thresholds" + blanks(2));
    line(225, 270, 325, 280, "Head     " + toText(2 * b));
    line(225, 280, 325, 290, "Torso    " + toText(6 * b));
    line(225, 290, 325, 300, "Arm      " + toText(3 * b));
    line(225, 300, 325, 310, "Leg      " + toText(3 * b));
}

void SheetBuilder::buildSkillBox()
{
    const int bottom = pageBottom();
    const Grid& g = sheet().skills;
    surface().setPenWidth(1);
    box(350, 60, 560, 430);
    line(360, 70, 555, 80, blanks(2) + "Skill" + blanks(18) + "Lvl" + blanks(2) + "Roll" + blanks(1) + "ASP");
    // Row 1 starts at y 90 and row 34 at 420, ending level with the bottom of the frame at 430.
    // The loop itself is bounded by the grid and the page, not by the frame.
    for (int r = 1; r < g.rowCount(); ++r) {
        const int y = 80 + 10 * r;
        if (y >= bottom)
            break;
        line(360, y, 550, y + 10, skillLine(sheet(), r));
    }
}

void SheetBuilder::buildWeaponBox()
{
    const int bottom = pageBottom();
    const Grid& g = sheet().weapons;
    surface().setPenWidth(1);
    box(215, 445, 560, 580);
    // The printer's name field in weaponLine() is 8 characters wider than the preview's, so its
    // heading needs more blanks before "Skill". Change the two together.
    const int nameBlanks = rendering() == Rendering::Printer ? 18 : 9;
    line(230, 460, 540, 470,
         "Weapon" + blanks(nameBlanks) + "Skill" + blanks(9) + "DMG" + blanks(4) + "SHT" + blanks(3) + "MED" +
             blanks(3) + "LNG" + blanks(2) + "Ammo");
    for (int r = 1; r < g.rowCount(); ++r) {
        const int y = 470 + 10 * r;
        if (y >= bottom)
            break;
        line(230, y, 540, y + 10, weaponLine(sheet(), r, rendering()));
    }
}

void SheetBuilder::buildConditionMonitor()
{
    surface().setPenWidth(1);
    box(215, 595, 560, 705);
    line(235, 605, 550, 615, "WF" + blanks(7) + "Condition" + blanks(6) + "Save");
    line(235, 620, 550, 630, "1." + blanks(9) + "Good" + blanks(10) + "3+");
    line(235, 635, 550, 645, "2." + blanks(9) + "Fair" + blanks(10) + "5+");
    line(235, 650, 550, 660, "3." + blanks(9) + "Poor" + blanks(10) + "7+");
    line(235, 665, 550, 675, "4." + blanks(8) + "Serious" + blanks(8) + "10+");
    line(235, 680, 550, 690, "5." + blanks(7) + "Critical" + blanks(8) + "11+");
    // The tick boxes come after the text lines, whose rectangles reach to x 550 and are filled
    // white, so they would wipe out boxes drawn earlier. Each condition gets twice the full build
    // in boxes: 5 gives ten, from x 400 to 500. The step of 15 matches the spacing of the lines
    // above.
    for (int i = 1; i <= 5; ++i) {
        const int ticks = 2 * sheet().fullBuild();
        const int y = 620 + 15 * (i - 1);
        for (int b = 1; b <= ticks; ++b) {
            const int x = 400 + 10 * (b - 1);
            box(x, y, x + 10, y + 10);
        }
    }
}

void SheetBuilder::buildConstructionDataBox()
{
    const Sheet& s = sheet();
    surface().setPenWidth(1);
    box(215, 60, 335, 125);
    line(225, 70, 320, 80, "AP Used " + s.advantagePointsUsed);
    line(225, 80, 320, 90, "$ for Gear " + s.gearMoney);
    line(225, 90, 320, 100, "$ for Weapons " + s.weaponMoney);
    line(225, 100, 320, 110, "Skill Points Used " + s.skillPointsUsed);
    std::string priorities = toText(s.racePriority.value()) + "," + toText(s.attributePriority.value()) +
                             "," + toText(s.skillPriority.value()) + "," +
                             toText(s.advantagePriority.value()) + "," +
                             toText(s.ironstriderPriority.value());
    // Only paper shows the points used, as a sixth entry: "1,2,3,4,5" in the preview becomes
    // "1,2,3,4,5,20" when pointsUsed is "20".
    if (rendering() == Rendering::Printer)
        priorities += "," + s.pointsUsed;
    line(225, 110, 320, 120, priorities);
}

void SheetBuilder::buildMoneyBox()
{
    const Sheet& s = sheet();
    // Drawn with the pen width the box before left.
    box(215, 330, 335, 430);
    // Added in 64 bits because three large ints could overflow one. Amounts of 5000, 1200 and 300
    // print "6500C"; the single amounts below are printed as the texts they are, not as the
    // numbers read from them.
    const std::int64_t worth =
        std::int64_t{toIntLenient(s.startingCash)} + toIntLenient(s.weaponMoney) + toIntLenient(s.gearMoney);
    line(220, 340, 330, 350, "Money (In Cash):" + blanks(5));
    line(220, 350, 330, 360, s.startingCash + "C");
    line(220, 360, 330, 370, "Money (In Weapons):");
    line(220, 370, 330, 380, s.weaponMoney + "C");
    line(220, 380, 330, 390, "Money(In Gear):");
    line(220, 390, 330, 400, s.gearMoney + "C");
    line(220, 400, 330, 410, "Total Worth:" + blanks(9));
    line(220, 410, 330, 420, toText(worth) + "C");
}

// ---- Preview ----

void PreviewSheet::box(int x1, int y1, int x2, int y2)
{
    surface_.rectangle(x1, y1, x2, y2);
}

void PreviewSheet::text(int left, int top, int right, int bottom, int x, int y, const std::string& s)
{
    surface_.textRect(SheetRect{left, top, right, bottom}, x, y, s);
}

// ---- Printer ----

int PrinterSheet::horizontalResolution() const
{
    // Asked anew at each call, so a changed resolution text applies to the next drawing step. A
    // source that is not set counts as an empty text.
    return resolutionFromText(horizontal_ ? horizontal_() : std::string());
}

int PrinterSheet::verticalResolution() const
{
    return resolutionFromText(vertical_ ? vertical_() : std::string());
}

// Converts layout units to printer dots, each direction with its own resolution: at 300 dots per
// inch, 72 becomes 300. Edges are scaled separately, not as widths, so two rectangles sharing an
// edge in the layout share it on paper too.
SheetRect PrinterSheet::deviceRect(int left, int top, int right, int bottom) const
{
    const int h = horizontalResolution();
    const int v = verticalResolution();
    return SheetRect{scaleToResolution(72, h, left), scaleToResolution(72, v, top),
                     scaleToResolution(72, h, right), scaleToResolution(72, v, bottom)};
}

void PrinterSheet::drawBox(int x1, int y1, int x2, int y2)
{
    const int h = horizontalResolution();
    const int v = verticalResolution();
    surface().rectangle(scaleToResolution(72, h, x1), scaleToResolution(72, v, y1),
                        scaleToResolution(72, h, x2), scaleToResolution(72, v, y2));
}

// `rect` is already in printer dots, as deviceRect() returns it, while x and y are still layout
// units and are scaled here. Passing a layout rectangle would clip the text at the wrong place.
void PrinterSheet::textBox(const SheetRect& rect, int x, int y, const std::string& s)
{
    surface().textRect(rect, scaleToResolution(72, horizontalResolution(), x),
                       scaleToResolution(72, verticalResolution(), y), s);
}

void PrinterSheet::beginSheet()
{
    // The printer must be chosen before beginDoc(), which opens the job on the selected one.
    printer_.select(toIntLenient(sheet().printerChoice, 0));
    // The page belongs to the printer service and is valid only until endDoc(), so only its
    // address is kept.
    page_ = &printer_.beginDoc();
}

void PrinterSheet::endSheet()
{
    // Cleared before endDoc(), which ends the page's validity and may throw; either way surface()
    // then refuses instead of returning a page that is gone.
    page_ = nullptr;
    printer_.endDoc();
}

DrawingSurface& PrinterSheet::surface()
{
    if (!page_)
        throw PrinterError("No print job has been started");
    return *page_;
}

} // namespace folio
