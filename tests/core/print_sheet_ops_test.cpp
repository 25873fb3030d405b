// Every drawing operation of a known character sheet, in order, for the preview and for a printed
// page at 600 x 300 dots per inch: each rectangle, text rectangle, text point, literal, value, font
// and pen of the twelve boxes, written out here from the sheet's layout rather than derived from the
// builders, so that a wrong number anywhere shows as one differing line.
#include "PrintTestSupport.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace folio {
namespace {

using test::FakePrinterService;
using test::FakePrintSystem;
using test::Op;
using test::RecordingSurface;

std::string describe(const Op& op)
{
    auto four = [](const SheetRect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom);
    };
    switch (op.kind) {
    case Op::Pen: return "pen " + std::to_string(op.a);
    case Op::FontName: return "font " + op.text;
    case Op::FontSize: return "size " + std::to_string(op.a);
    case Op::Rect: return "rect " + four(op.rect) + " pen " + std::to_string(op.penWidth);
    case Op::Text:
        return "text [" + four(op.rect) + "] at " + std::to_string(op.x) + "," + std::to_string(op.y) +
               " size " + std::to_string(op.fontSize) + " '" + op.text + "'";
    }
    return "?";
}

std::vector<std::string> describe(const RecordingSurface& surface)
{
    std::vector<std::string> out;
    for (const Op& op : surface.ops)
        out.push_back(describe(op));
    return out;
}

// The operations the sheet must produce, in sheet units converted by `h` (x values) and `v`
// (y values): sheet value * dpi / 72, truncated. The preview passes 72 for both (no conversion).
class Expected {
public:
    Expected(int h, int v) : h_(h), v_(v) {}

    void pen(int w) { ops_.push_back("pen " + std::to_string(w)); }
    void font(const std::string& name) { ops_.push_back("font " + name); }
    void size(int points)
    {
        size_ = points;
        ops_.push_back("size " + std::to_string(points));
    }
    void rect(int x1, int y1, int x2, int y2) { ops_.push_back("rect " + four(x1, y1, x2, y2) + " pen 1"); }
    // A text whose point is the top-left corner of its rectangle.
    void text(int x1, int y1, int x2, int y2, const std::string& s)
    {
        ops_.push_back("text [" + four(x1, y1, x2, y2) + "] at " + std::to_string(x(x1)) + "," +
                       std::to_string(y(y1)) + " size " + std::to_string(size_) + " '" + s + "'");
    }

    const std::vector<std::string>& ops() const { return ops_; }

private:
    int x(int value) const { return static_cast<int>(std::int64_t{value} * h_ / 72); }
    int y(int value) const { return static_cast<int>(std::int64_t{value} * v_ / 72); }
    std::string four(int x1, int y1, int x2, int y2) const
    {
        return std::to_string(x(x1)) + "," + std::to_string(y(y1)) + "," + std::to_string(x(x2)) + "," +
               std::to_string(y(y2));
    }

    int h_, v_;
    int size_ = 0;
    std::vector<std::string> ops_;
};

class SheetOperations : public ::testing::Test {
protected:
    SheetOperations()
    {
        // Priorities first: their change rules rewrite the race and its modifiers.
        sheet.racePriority.set(0);
        sheet.attributePriority.set(1);
        sheet.skillPriority.set(2);
        sheet.advantagePriority.set(3);
        sheet.ironstriderPriority.set(4);
        sheet.raceModifiers[0] = "+2";
        sheet.build.set(3);
        sheet.reflexes.set(6);
        sheet.intuition.set(2);
        sheet.learn.set(4);
        sheet.charisma.set(0);
        sheet.pointsUsed = "10";
        // Distinct values in every field, so that a field printed in another's place shows.
        sheet.athletic = "11";
        sheet.physical = "12";
        sheet.mental = "13";
        sheet.social = "14";
        sheet.characterName = "Kestrel Vane";
        sheet.playerName = "Mira Osk";
        sheet.edge = "3";
        sheet.advantages = {"Exceptional Reflexes", "Tough as Nails"};
        sheet.gear.append({"2", "Field Rations"});
        sheet.gear.append({"12", "Medkit"});
        sheet.skills.append({"Gunnery/Ironstrider Heavy", "3", "9", "7", "B", "x", "Y", "2"});
        sheet.skills.append({"-Medic", "10", "", "-1", "", "", "", "0"});
        sheet.skills.append({"+Clan Warrior"});
        sheet.weapons.append({"Heavy Autocannon Mark Twelve X", "Gunnery/Heavy", "10/4/2", "100", "2000", "3",
                              "1000", "3/C", "90", "X"});
        sheet.weapons.append({"Pistol", "Small Arms", "2", "5", "10", "15", "12", "1/A", "40", "Y"});
        sheet.advantagePointsUsed = "7";
        sheet.skillPointsUsed = "23";
        sheet.gearMoney = "200";
        sheet.weaponMoney = "300";
        sheet.setStartingCash("1000"); // the cash remaining, 500, is not what the sheet prints
    }

    // The whole sheet as the layout gives it; `paper` marks the printer's three differences.
    static std::vector<std::string> expected(int h, int v, bool paper)
    {
        Expected e(h, v);
        e.font("Courier New");
        e.size(7);

        // Name box
        e.pen(1);
        e.size(12);
        e.rect(40, 30, 523, 50);
        e.text(41, 31, 300, 49, "Kestrel Vane");
        e.text(300, 31, 522, 49, "Mira Osk");
        e.size(7);

        // Attributes: full Build 5 in the level column, the spinner's 3 in the save
        e.pen(1);
        e.rect(20, 60, 200, 140);
        e.text(40, 70, 180, 80, "Attributes     Lvl     Save");
        e.text(30, 85, 190, 95, "Build     BLD     5      9");
        e.text(30, 95, 190, 105, "Reflexes  REF     6      6");
        e.text(30, 105, 190, 115, "Intuition ITN     2      10");
        e.text(30, 115, 190, 125, "Learn     LRN     4      8");
        e.text(30, 125, 190, 135, "Charisma  CHA     0      12");

        // Characteristics
        e.pen(1);
        e.rect(20, 160, 200, 235);
        e.text(30, 170, 180, 185, "    Characteristics  ");
        e.text(30, 185, 190, 195, "Athletic   (18-BLD-REF)   11");
        e.text(30, 195, 190, 205, "Physical   (18-REF-INT)   12");
        e.text(30, 205, 190, 215, "Mental     (18-ITN-LRN)   13");
        e.text(30, 215, 190, 225, "Social     (18-ITN-CHA)   14");

        // Miscellaneous: three Edge tick boxes
        e.pen(1);
        e.rect(20, 250, 200, 335);
        e.text(30, 260, 190, 270, "Miscellaneous");
        e.text(30, 275, 190, 285, "Edge(s):  3");
        e.text(30, 285, 80, 295, "Edges Used:");
        e.rect(95, 285, 105, 295);
        e.rect(105, 285, 115, 295);
        e.rect(115, 285, 125, 295);
        e.text(30, 305, 100, 315, "AP Earned");
        e.rect(80, 295, 115, 330);
        e.text(120, 305, 159, 315, "AP Used");
        e.rect(160, 295, 195, 330);

        // Advantages
        e.pen(1);
        e.rect(215, 135, 335, 235);
        e.text(220, 145, 330, 155, "  Advantages");
        e.text(220, 155, 330, 165, "Exceptional Reflexes");
        e.text(220, 165, 330, 175, "Tough as Nails");

        // Gear
        e.pen(1);
        e.rect(20, 345, 200, 706);
        e.text(30, 355, 190, 365, "  Gear");
        e.text(30, 380, 190, 390, "(2) Field Rations");
        e.text(30, 390, 190, 400, "(12) Medkit");

        // Damage thresholds of full Build 5
        e.pen(1);
        e.rect(215, 245, 335, 320);
        e.text(225, 250, 325, 260, "Damage Thresholds  ");
        e.text(225, 270, 325, 280, "Head     10");
        e.text(225, 280, 325, 290, "Torso    30");
        e.text(225, 290, 325, 300, "Arm      15");
        e.text(225, 300, 325, 310, "Leg      15");

        // Skills: name cut at 20 and filled to 25, then level, roll modifier and ASP as they are
        e.pen(1);
        e.rect(350, 60, 560, 430);
        e.text(360, 70, 555, 80, "  Skill                  Lvl  Roll ASP");
        e.text(360, 90, 550, 100, "Gunnery/Ironstrider       3    7   2");
        e.text(360, 100, 550, 110, "-Medic                    10    -1   0");
        e.text(360, 110, 550, 120, "+Clan Warrior                    ");

        // Weapons: every column cut and filled to its width
        e.pen(1);
        e.rect(215, 445, 560, 580);
        if (paper) {
            e.text(230, 460, 540, 470, "Weapon                  Skill         DMG    SHT   MED   LNG  Ammo");
            e.text(230, 480, 540, 490, "Heavy Autocannon Mark  Gunnery/He   10/4/   100   200   3    100");
            e.text(230, 490, 540, 500, "Pistol                 Small Arms   2       5     10    15   12 ");
        } else {
            e.text(230, 460, 540, 470, "Weapon         Skill         DMG    SHT   MED   LNG  Ammo");
            e.text(230, 480, 540, 490, "Heavy AutocannoGunnery/He   10/4/   100   200   3    100");
            e.text(230, 490, 540, 500, "Pistol         Small Arms   2       5     10    15   12 ");
        }

        // Condition monitor: ten tick boxes (2 x full Build) in each condition row
        e.pen(1);
        e.rect(215, 595, 560, 705);
        e.text(235, 605, 550, 615, "WF       Condition      Save");
        e.text(235, 620, 550, 630, "1.         Good          3+");
        e.text(235, 635, 550, 645, "2.         Fair          5+");
        e.text(235, 650, 550, 660, "3.         Poor          7+");
        e.text(235, 665, 550, 675, "4.        Serious        10+");
        e.text(235, 680, 550, 690, "5.       Critical        11+");
        for (int y = 620; y <= 680; y += 15)
            for (int x = 400; x <= 490; x += 10)
                e.rect(x, y, x + 10, y + 10);

        // Construction data
        e.pen(1);
        e.rect(215, 60, 335, 125);
        e.text(225, 70, 320, 80, "AP Used 7");
        e.text(225, 80, 320, 90, "$ for Gear 200");
        e.text(225, 90, 320, 100, "$ for Weapons 300");
        e.text(225, 100, 320, 110, "Skill Points Used 23");
        e.text(225, 110, 320, 120, paper ? "0,1,2,3,4,10" : "0,1,2,3,4");

        // Money: no pen of its own; the starting cash, not the cash remaining
        e.rect(215, 330, 335, 430);
        e.text(220, 340, 330, 350, "Money (In Cash):     ");
        e.text(220, 350, 330, 360, "1000C");
        e.text(220, 360, 330, 370, "Money (In Weapons):");
        e.text(220, 370, 330, 380, "300C");
        e.text(220, 380, 330, 390, "Money(In Gear):");
        e.text(220, 390, 330, 400, "200C");
        e.text(220, 400, 330, 410, "Total Worth:         ");
        e.text(220, 410, 330, 420, "1500C");
        return e.ops();
    }

    static void expectSame(const std::vector<std::string>& actual, const std::vector<std::string>& wanted)
    {
        const std::size_t n = std::min(actual.size(), wanted.size());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_EQ(actual[i], wanted[i]) << "operation " << i;
        EXPECT_EQ(actual.size(), wanted.size());
    }

    Sheet sheet;
};

TEST_F(SheetOperations, KnownSheetFixtureHoldsItsValues)
{
    // The fixture's values survive the sheet's own rules; otherwise the expectations below would
    // test a different sheet.
    EXPECT_EQ(sheet.fullBuild(), 5);
    EXPECT_EQ(sheet.build.value(), 3);
    EXPECT_EQ(sheet.reflexes.value(), 6);
    EXPECT_EQ(sheet.charisma.value(), 0);
    EXPECT_EQ(sheet.cashRemaining, "500");
    EXPECT_EQ(sheet.athletic, "11");
}

TEST_F(SheetOperations, PreviewDrawsEveryOperationOfTheLayout)
{
    RecordingSurface surface;
    PreviewSheet(sheet, surface).buildSheet();
    expectSame(describe(surface), expected(72, 72, false));
}

TEST_F(SheetOperations, PrintedPageDrawsEveryOperationConvertedPerDirection)
{
    FakePrintSystem system;
    system.printers = {{"Plotter", {600, 300}}};
    FakePrinterService service(system);
    PrinterSheet page(
        sheet, service, [] { return std::string("600"); }, [] { return std::string("300"); });
    page.buildSheet();
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_TRUE(system.jobs[0]->ended);
    const std::vector<std::string> wanted = expected(600, 300, true);
    expectSame(describe(system.jobs[0]->page), wanted);

    // Spot values of the conversion, as dots: the construction box at 600 x 300, the sheet's
    // bottom edge at 300.
    EXPECT_NE(std::find(wanted.begin(), wanted.end(), "rect 1791,250,2791,520 pen 1"), wanted.end());
    EXPECT_NE(std::find(wanted.begin(), wanted.end(), "rect 166,1437,1666,2941 pen 1"), wanted.end());
}

} // namespace
} // namespace folio
