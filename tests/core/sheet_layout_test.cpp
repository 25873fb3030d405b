// The printed character sheet: conversions, fixed-width lines and every box as drawing operations.
#include "PrintTestSupport.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace folio {
namespace {

using test::FakePrinterService;
using test::FakePrintSystem;
using test::Op;
using test::RecordingSurface;

// ---- Conversions ----

struct AdjustCase {
    // Dots per inch in one direction. The base passed below is 72, so 72 here leaves a value
    // unchanged (706 stays 706).
    int resolution;
    int value;
    int dots;
};

TEST(ScaleToResolution, ConvertsSheetUnitsToDotsTruncating)
{
    // The result is value * resolution / 72 with the fraction dropped: 215 at 300 dpi is 895.83
    // and gives 895. The row with -1 pins the direction of the rounding: -4.17 becomes -4, toward
    // zero, where rounding down would give -5.
    const AdjustCase cases[] = {
        {300, 1, 4},      {300, 10, 41},    {300, 60, 250},   {300, 125, 520}, {300, 215, 895},
        {300, 335, 1395}, {300, 560, 2333}, {300, 706, 2941}, {600, 1, 8},     {600, 215, 1791},
        {600, 706, 5883}, {72, 706, 706},   {300, 0, 0},      {300, -1, -4},
    };
    for (const AdjustCase& c : cases)
        EXPECT_EQ(scaleToResolution(72, c.resolution, c.value), c.dots)
            << c.resolution << " dpi, " << c.value;
}

TEST(ScaleToResolution, ProductBeyond32BitsStopsAtTheLimitAndBaseZeroGivesZero)
{
    // The product is about 1.4e12, and even after division by 72 the result, about 1.96e10, is too
    // large for an int, so the largest int comes back instead of a wrapped number.
    EXPECT_EQ(scaleToResolution(72, 2'000'000'000, 706), 2'147'483'647);
    // The lower limit is written as a subtraction because 2147483648 does not fit an int, so its
    // negation would not be an int constant either.
    EXPECT_EQ(scaleToResolution(1, 2'000'000'000, -2), -2'147'483'647 - 1);
    // A base of zero must be caught before the division, which would otherwise be undefined.
    EXPECT_EQ(scaleToResolution(0, 300, 10), 0);
}

TEST(Resolution, TextThatIsNotANumberCountsAs300)
{
    // The resolution arrives as free text, so text without a number, the empty text included,
    // needs a usable value; 300 keeps the page at a normal scale.
    EXPECT_EQ(resolutionFromText("600"), 600);
    EXPECT_EQ(resolutionFromText("Edit1"), 300);
    EXPECT_EQ(resolutionFromText(""), 300);
}

// ---- Fixed-width lines ----

TEST(fixedField, CutsThenFillsOnTheRight)
{
    // The cut is applied before the filling, and the two lengths are independent. A cut of 0 means
    // no cut at all, so a text longer than the width then stays whole and makes the line longer.
    struct Case {
        const char* text;
        int width, cut;
        const char* expected;
    };
    // The row with width 23 and cut 22 shows why the two differ: 25 letters are cut to A through
    // V, and the one place left is filled with a blank that separates the next column.
    const Case cases[] = {
        {"Pistol", 10, 10, "Pistol    "},
        {"", 3, 3, "   "},
        {"ABCDEFGHIJKL", 10, 10, "ABCDEFGHIJ"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 23, 22, "ABCDEFGHIJKLMNOPQRSTUV "},
        {"ABCDEFGHIJ", 5, 0, "ABCDEFGHIJ"},
        {"AB", 5, 0, "AB   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixedField(c.text, c.width, c.cut), c.expected) << c.text;
}

class SheetLines : public ::testing::Test {
protected:
    Sheet sheet;
};

TEST_F(SheetLines, SkillLineCutsTheNameAndKeepsTheColumnsOfOneCharacterValues)
{
    // The "4" in the third cell must not show up in the line: it is built from the cells at 0, 1,
    // 3 and 7, which are name, level, roll and the last value.
    sheet.skills.append({"Ironstrider Gunnery Ops", "3", "4", "7", "", "", "", "2"}); // 23 characters
    sheet.skills.append({"Medic", "10", "", "-1", "", "", "", "0"});
    const std::string first = skillLine(sheet, 1);
    EXPECT_EQ(first, "Ironstrider Gunnery       3    7   2");
    // The name field takes 25 places and one blank follows, so the level starts at 26. Four blanks
    // after a one-character level put the roll at 31, and three more after a one-character roll
    // put the last value at 35. The values themselves are not padded.
    EXPECT_EQ(first[26], '3');
    EXPECT_EQ(first[31], '7');
    EXPECT_EQ(first[35], '2');
    // A two-character level moves the later columns one place right.
    EXPECT_EQ(skillLine(sheet, 2), "Medic                     10    -1   0");
}

TEST_F(SheetLines, WeaponLineHasTheNameWidthOfItsRendering)
{
    sheet.weapons.append(
        {"Heavy Autocannon Mark Twelve X", "Gunnery", "10/4", "6", "12", "18", "20", "3/C", "90", "X"});
    // On the preview the name is cut to 15 characters with no blank after it, so a long name runs
    // straight into the skill. On paper it is cut to 22 in a field of 23, which keeps a gap. The
    // difference of 8 is the whole difference between the lengths 56 and 64. The cells after the
    // seventh appear in neither line.
    const std::string preview = weaponLine(sheet, 1, Rendering::Preview);
    const std::string paper = weaponLine(sheet, 1, Rendering::Printer);
    EXPECT_EQ(preview, "Heavy AutocannoGunnery      10/4    6     12    18   20 ");
    EXPECT_EQ(paper, "Heavy Autocannon Mark  Gunnery      10/4    6     12    18   20 ");
    EXPECT_EQ(preview.size(), 56u);
    EXPECT_EQ(paper.size(), 64u);
}

TEST_F(SheetLines, BlankRowsGiveLinesOfBlanks)
{
    // Row 1 can be asked for although nothing was appended. The weapon line keeps its full 56
    // places, while the skill line shrinks to 25 + 1 + 4 + 3 = 33 blanks because its empty values
    // take no room.
    EXPECT_EQ(weaponLine(sheet, 1, Rendering::Preview), std::string(56, ' '));
    EXPECT_EQ(skillLine(sheet, 1), std::string(25, ' ') + " " + std::string(4, ' ') + std::string(3, ' '));
}

// ---- The preview ----

class PreviewTest : public ::testing::Test {
protected:
    // Each call draws on a new surface and returns it by value, so a test can change the sheet,
    // draw again and see the operations of that one drawing alone.
    RecordingSurface draw()
    {
        RecordingSurface surface;
        PreviewSheet preview(sheet, surface);
        preview.buildSheet();
        return surface;
    }
    static std::string textAt(const RecordingSurface& s, int x, int y)
    {
        // A missing text becomes a visible marker, so a comparison fails with a readable message
        // instead of following a null pointer.
        const Op* op = s.textAt(x, y);
        return op ? op->text : std::string("<none>");
    }
    Sheet sheet;
};

TEST_F(PreviewTest, DrawsTheTwelveBoxesInOrderWithCourierNew7)
{
    const RecordingSurface s = draw();
    // The checks below index the first operations directly, so the test has to stop here when
    // there are too few.
    ASSERT_GE(s.ops.size(), 3u);
    EXPECT_EQ(s.ops[0].kind, Op::FontName);
    EXPECT_EQ(s.ops[0].text, "Courier New");
    EXPECT_EQ(s.ops[1].kind, Op::FontSize);
    EXPECT_EQ(s.ops[1].a, 7);

    // The box outlines of the twelve builders, in drawing order.
    const SheetRect boxes[] = {{40, 30, 523, 50},    {20, 60, 200, 140},   {20, 160, 200, 235},
                               {20, 250, 200, 335},  {215, 135, 335, 235}, {20, 345, 200, 706},
                               {215, 245, 335, 320}, {350, 60, 560, 430},  {215, 445, 560, 580},
                               {215, 595, 560, 705}, {215, 60, 335, 125},  {215, 330, 335, 430}};
    // The outlines are matched as a subsequence: other rectangles, such as tick boxes, are passed
    // over, and the index moves on only when the next expected outline appears. An outline that is
    // missing or comes too early leaves the index short of twelve.
    std::size_t next = 0;
    for (const Op& op : s.of(Op::Rect))
        if (next < std::size(boxes) && op.rect == boxes[next])
            ++next;
    EXPECT_EQ(next, std::size(boxes));
    for (const Op& op : s.of(Op::Rect))
        EXPECT_EQ(op.penWidth, 1);

    // The name line at 12 points, everything else at 7.
    for (const Op& op : s.of(Op::Text)) {
        // The top of the text is what identifies the name line, so moving that line means changing
        // this 31 too.
        const bool nameLine = op.y == 31;
        EXPECT_EQ(op.fontSize, nameLine ? 12 : 7) << op.text;
        // Each text starts at the top left corner of its own rectangle, with no inner margin.
        EXPECT_EQ(op.x, op.rect.left) << op.text;
        EXPECT_EQ(op.y, op.rect.top) << op.text;
    }
    EXPECT_EQ(s.ops.back().kind, Op::Text);
}

TEST_F(PreviewTest, TextsOfAKnownSheet)
{
    sheet.characterName = "Kestrel Vane";
    sheet.playerName = "Mira";
    sheet.build.set(3); // race Build modifier +2
    sheet.charisma.set(0);
    sheet.reflexes.set(6);
    sheet.advantagePointsUsed = "1";
    sheet.skillPointsUsed = "12";
    const RecordingSurface s = draw();

    const Op* name = s.textAt(41, 31);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, "Kestrel Vane");
    EXPECT_EQ(name->rect, (SheetRect{41, 31, 300, 49}));
    EXPECT_EQ(textAt(s, 300, 31), "Mira");

    EXPECT_EQ(textAt(s, 40, 70), "Attributes     Lvl     Save");
    // The level column shows 3 + 2 = 5, but the save follows the 3 that was set: 12 - 3 = 9. The
    // next two rows fit the same rule, 12 - 6 = 6 and 12 - 0 = 12.
    EXPECT_EQ(textAt(s, 30, 85), "Build     BLD     5      9");
    EXPECT_EQ(textAt(s, 30, 95), "Reflexes  REF     6      6");
    EXPECT_EQ(textAt(s, 30, 125), "Charisma  CHA     0      12");
    EXPECT_EQ(s.textAt(30, 170)->rect, (SheetRect{30, 170, 180, 185}));
    EXPECT_EQ(textAt(s, 30, 170), "    Characteristics  ");
    // The value at the end is taken from the sheet itself, so this checks the label and its place,
    // not how the characteristic is calculated.
    EXPECT_EQ(textAt(s, 30, 185), "Athletic   (18-BLD-REF)   " + sheet.athletic);
    EXPECT_EQ(textAt(s, 30, 215), "Social     (18-ITN-CHA)   " + sheet.social);

    EXPECT_EQ(textAt(s, 225, 250), "Damage Thresholds  ");
    EXPECT_EQ(textAt(s, 225, 270), "Head     10");
    EXPECT_EQ(textAt(s, 225, 280), "Torso    30");
    EXPECT_EQ(textAt(s, 225, 290), "Arm      15");
    EXPECT_EQ(textAt(s, 225, 300), "Leg      15");

    EXPECT_EQ(textAt(s, 360, 70), "  Skill                  Lvl  Roll ASP");
    EXPECT_EQ(textAt(s, 230, 460), "Weapon         Skill         DMG    SHT   MED   LNG  Ammo");
    EXPECT_EQ(textAt(s, 225, 70), "AP Used 1");
    EXPECT_EQ(textAt(s, 225, 100), "Skill Points Used 12");
    EXPECT_EQ(textAt(s, 235, 605), "WF       Condition      Save");
    // The condition rows start at y 620 and are 15 apart, so rows 4 and 5 lie at 665 and 680,
    // level with the tick boxes checked at the end of this test.
    EXPECT_EQ(textAt(s, 235, 665), "4.        Serious        10+");
    EXPECT_EQ(textAt(s, 235, 680), "5.       Critical        11+");
    EXPECT_EQ(textAt(s, 220, 340), "Money (In Cash):     ");
    EXPECT_EQ(textAt(s, 220, 400), "Total Worth:         ");

    // Full Build 5: ten tick boxes in each of the five condition rows.
    for (int i = 0; i < 5; ++i) {
        const int y = 620 + 15 * i;
        // Boxes are 10 wide from x 400, so the first starts at 400 and the tenth at 490. The check
        // at 500 proves that there is no eleventh.
        EXPECT_TRUE(s.hasRect({400, y, 410, y + 10}));
        EXPECT_TRUE(s.hasRect({490, y, 500, y + 10}));
        EXPECT_FALSE(s.hasRect({500, y, 510, y + 10}));
    }
}

TEST_F(PreviewTest, EdgeTickBoxes)
{
    struct Case {
        const char* edge;
        int boxes;
    };
    // Zero and negative numbers give no box, while text that is not a number, the empty text
    // included, counts as one. A huge number stops at 52 boxes, the last starting at x 85 + 520 =
    // 605, so the work stays bounded whatever is typed.
    const Case cases[] = {{"3", 3}, {"0", 0}, {"-2", 0}, {"x", 1}, {"", 1}, {"2000000000", 52}};
    for (const Case& c : cases) {
        sheet.edge = c.edge;
        const RecordingSurface s = draw();
        int boxes = 0;
        for (const Op& op : s.of(Op::Rect))
            if (op.rect.top == 285 && op.rect.bottom == 295) {
                // The top and bottom pick out the row of Edge boxes, and the running count gives
                // the expected left edge: 95 for the first, 105 for the second. A gap or a change
                // of order therefore fails here, even when the total is right.
                EXPECT_EQ(op.rect.left, 85 + 10 * (boxes + 1));
                ++boxes;
            }
        EXPECT_EQ(boxes, c.boxes) << "Edge " << c.edge;
        // The text is printed just as it was entered, also when it is not a number and the boxes
        // fall back to one.
        EXPECT_EQ(textAt(s, 30, 275), std::string("Edge(s):  ") + c.edge);
    }
}

TEST_F(PreviewTest, EmptyTablesPrintTheirBlankDataRow)
{
    const RecordingSurface s = draw();
    // A gear row is the count in parentheses, a blank and the name; with both cells blank the
    // punctuation remains.
    EXPECT_EQ(textAt(s, 30, 380), "() ");
    EXPECT_EQ(textAt(s, 360, 90), skillLine(sheet, 1));
    EXPECT_EQ(textAt(s, 230, 480), std::string(56, ' '));
    // Advantages are a plain list without a blank row of their own, so an empty list draws
    // nothing.
    EXPECT_EQ(textAt(s, 220, 155), "<none>"); // no advantage
}

TEST_F(PreviewTest, ListsRunPastTheirBoxes)
{
    for (int i = 1; i <= 9; ++i)
        sheet.advantages.push_back("Advantage " + std::to_string(i));
    sheet.gear.append({"2", "Field Rations"});
    sheet.gear.append({"1", "Medkit"});
    for (int i = 1; i <= 40; ++i)
        sheet.skills.append({"Skill " + std::to_string(i), "1", "", "5", "", "", "", "0"});
    for (int i = 1; i <= 12; ++i)
        sheet.weapons.append({"Weapon " + std::to_string(i), "Gunnery"});
    const RecordingSurface s = draw();

    EXPECT_EQ(textAt(s, 220, 155), "Advantage 1");
    // Rows are 10 apart, so the ninth advantage starts at 155 + 80 = 235, which is already the
    // bottom edge of its box.
    EXPECT_EQ(textAt(s, 220, 235), "Advantage 9");
    EXPECT_EQ(s.textAt(220, 235)->rect, (SheetRect{220, 235, 330, 245}));
    EXPECT_EQ(textAt(s, 30, 380), "(2) Field Rations");
    EXPECT_EQ(textAt(s, 30, 390), "(1) Medkit");
    // Skill 35 starts at 90 + 340 = 430, the bottom of the skill box, and five more rows follow
    // below it. Just the name is compared, since the rest of the line holds the other columns.
    EXPECT_EQ(textAt(s, 360, 430).substr(0, 8), "Skill 35");
    EXPECT_EQ(textAt(s, 360, 480).substr(0, 8), "Skill 40");
    EXPECT_EQ(s.textAt(360, 480)->rect, (SheetRect{360, 480, 550, 490}));
    EXPECT_EQ(textAt(s, 230, 590).substr(0, 9), "Weapon 12");

    // The weapon box is drawn after the skills and covers the lines from y 445 on.
    std::size_t lastSkill = 0, weaponBox = 0;
    for (std::size_t i = 0; i < s.ops.size(); ++i) {
        if (s.ops[i].kind == Op::Text && s.ops[i].x == 360 && s.ops[i].y == 480)
            lastSkill = i;
        if (s.ops[i].kind == Op::Rect && s.ops[i].rect == SheetRect{215, 445, 560, 580})
            weaponBox = i;
    }
    // An outline that was never found leaves its index at 0 and fails this check. A missing skill
    // line would pass it, but the check of the text at y 480 above catches that.
    EXPECT_LT(lastSkill, weaponBox);
}

TEST_F(PreviewTest, MoneyAndConstructionData)
{
    sheet.setStartingCash("1000");
    sheet.weaponMoney = "300";
    sheet.gearMoney = "200";
    RecordingSurface s = draw();
    EXPECT_EQ(textAt(s, 220, 350), "1000C");
    EXPECT_EQ(textAt(s, 220, 360), "Money (In Weapons):");
    EXPECT_EQ(textAt(s, 220, 370), "300C");
    EXPECT_EQ(textAt(s, 220, 380), "Money(In Gear):");
    EXPECT_EQ(textAt(s, 220, 390), "200C");
    // The total is cash, weapons and gear together: 1000 + 300 + 200.
    EXPECT_EQ(textAt(s, 220, 410), "1500C");
    EXPECT_EQ(textAt(s, 225, 80), "$ for Gear 200");
    EXPECT_EQ(textAt(s, 225, 90), "$ for Weapons 300");

    sheet.setStartingCash("lots");
    s = draw();
    // Cash that is not a number is still printed as entered but adds nothing to the total, which
    // leaves 300 + 200 = 500.
    EXPECT_EQ(textAt(s, 220, 350), "lotsC");
    EXPECT_EQ(textAt(s, 220, 410), "500C");

    // The sum does not wrap around at 32 bits.
    sheet.setStartingCash("2147483647");
    sheet.weaponMoney = "2147483647";
    s = draw();
    // 2147483647 + 2147483647 + 200 = 4294967494, which needs a sum wider than 32 bits.
    EXPECT_EQ(textAt(s, 220, 410), "4294967494C");
}

// ---- Long lists ----

// The number of entries in each list of a sheet.
struct ListLengths {
    int advantages, gear, skills, weapons;
};

// Entries are numbered from 1 and depend on nothing but their number, so a short list equals the
// start of a longer one. The comparisons of full and cut sheets rest on this.
void fillLists(Sheet& sheet, const ListLengths& n)
{
    for (int i = 1; i <= n.advantages; ++i)
        sheet.advantages.push_back("Advantage " + std::to_string(i));
    for (int i = 1; i <= n.gear; ++i)
        sheet.gear.append({"1", "Gear " + std::to_string(i)});
    for (int i = 1; i <= n.skills; ++i)
        sheet.skills.append({"Skill " + std::to_string(i), "1", "", "5", "", "", "", "0"});
    for (int i = 1; i <= n.weapons; ++i)
        sheet.weapons.append({"Weapon " + std::to_string(i), "Gunnery"});
}

// Every drawing operation as a line of text, in order.
std::vector<std::string> described(const RecordingSurface& s)
{
    std::vector<std::string> out;
    for (const Op& op : s.ops) {
        const SheetRect& r = op.rect;
        const std::string rect = std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                                 std::to_string(r.right) + "," + std::to_string(r.bottom);
        // A kind without a case here would add no line, so a difference in it would go unnoticed,
        // and the positions reported by the comparison would no longer match the operations.
        switch (op.kind) {
        case Op::Pen: out.push_back("pen " + std::to_string(op.a)); break;
        case Op::FontName: out.push_back("font " + op.text); break;
        case Op::FontSize: out.push_back("size " + std::to_string(op.a)); break;
        case Op::Rect: out.push_back("rect " + rect + " pen " + std::to_string(op.penWidth)); break;
        case Op::Text:
            out.push_back("text " + rect + " at " + std::to_string(op.x) + "," + std::to_string(op.y) +
                          " size " + std::to_string(op.fontSize) + " " + op.text);
            break;
        }
    }
    return out;
}

// Where two drawings part: empty when they are the same operations in the same order.
std::string firstDifference(const RecordingSurface& drawn, const RecordingSurface& expected)
{
    const std::vector<std::string> a = described(drawn), b = described(expected);
    // Both ends are passed, so the search stops at the end of the shorter drawing. A drawing that
    // is merely a prefix of the other is then reported with "<end>" on its side.
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    if (ia == a.end() && ib == b.end())
        return {};
    return "operation " + std::to_string(ia - a.begin()) + ": drawn \"" + (ia == a.end() ? "<end>" : *ia) +
           "\", expected \"" + (ib == b.end() ? "<end>" : *ib) + "\"";
}

// The first operation that starts at or below `bottom`; empty when none does.
std::string firstBelow(const RecordingSurface& drawn, int bottom)
{
    for (const Op& op : drawn.ops)
        if ((op.kind == Op::Text ? op.y : op.rect.top) >= bottom)
            return (op.kind == Op::Text ? "text " : "rect at y ") + std::to_string(op.rect.top) + " " +
                   op.text;
    return {};
}

// The preview and the printed page at 300 dpi of a sheet.
struct Drawn {
    RecordingSurface preview;
    RecordingSurface page;
};

Drawn drawBoth(const Sheet& sheet)
{
    Drawn d;
    PreviewSheet(sheet, d.preview).buildSheet();
    FakePrintSystem system;
    system.printers = {{"Office", {300, 300}}};
    FakePrinterService service(system);
    const auto dpi = [] { return std::string("300"); };
    PrinterSheet(sheet, service, dpi, dpi).buildSheet();
    // The page is copied out because the print system that holds the job ends with this function.
    d.page = system.jobs.back()->page;
    return d;
}

TEST(LongLists, DrawWhatTheListsCutToThePageDraw)
{
    // The lines whose top lies above y 1224, the bottom of a 17-inch page: 107 advantages from
    // y 155, gear rows to 85 from y 380, skill rows to 114 from y 90, weapon rows to 75 from y 480.
    constexpr int kBottom = 17 * 72;
    // With 3 entries everything fits. With 86, gear and weapons are cut but advantages and skills
    // are not, which shows that each list has its own limit. With 3000 all four are cut.
    for (const int n : {3, 86, 3000}) {
        SCOPED_TRACE(std::to_string(n) + " entries in each list");
        // Each limit is the last row that starts above 1224: advantage 107 lies at 155 + 1060 =
        // 1215 and the next would be at 1225; gear row 85, skill row 114 and weapon row 75 all lie
        // at 1220.
        const ListLengths fitting{std::min(n, 107), std::min(n, 85), std::min(n, 114), std::min(n, 75)};
        Sheet full, cut;
        fillLists(full, {n, n, n, n});
        fillLists(cut, fitting);
        const Drawn drawn = drawBoth(full);
        const Drawn expected = drawBoth(cut);
        EXPECT_EQ(firstDifference(drawn.preview, expected.preview), "");
        EXPECT_EQ(firstDifference(drawn.page, expected.page), "");

        // Every entry of the cut lists is drawn, the last at its place.
        const auto last = [&](int x, int y, const std::string& text) {
            const Op* op = drawn.preview.textAt(x, y);
            ASSERT_NE(op, nullptr) << text;
            EXPECT_EQ(op->text.substr(0, text.size()), text);
            EXPECT_EQ(drawn.preview.textAt(x, y + 10), nullptr) << text;
        };
        // The base is one row above the first entry, so that entry n lies at base + 10 * n: 145 +
        // 10 * 3 = 175 for the third advantage.
        last(220, 145 + 10 * fitting.advantages, "Advantage " + std::to_string(fitting.advantages));
        last(30, 370 + 10 * fitting.gear, "(1) Gear " + std::to_string(fitting.gear));
        last(360, 80 + 10 * fitting.skills, "Skill " + std::to_string(fitting.skills));
        last(230, 470 + 10 * fitting.weapons, "Weapon " + std::to_string(fitting.weapons));

        // Nothing starts below the page.
        EXPECT_EQ(firstBelow(drawn.preview, kBottom), "");
        // The page is recorded in dots, so the limit has to be converted as well: 1224 becomes
        // 5100 at 300 dpi.
        EXPECT_EQ(firstBelow(drawn.page, scaleToResolution(72, 300, kBottom)), "");
    }
}

TEST(LongLists, ThePreviewStopsAtTheBottomOfItsWindow)
{
    // The preview's window is 728 pixels high: 58 advantages from y 155, 35 gear rows from y 380,
    // 64 skill rows from y 90, 25 weapon rows from y 480 start above it.
    struct WindowSurface : RecordingSurface {
        int height() const override { return 728; }
    };
    Sheet full, cut;
    fillLists(full, {300, 300, 300, 300});
    // The last rows that fit start at 155 + 570 = 725 for advantages and at 720 for the other
    // three lists; one more row in any of them would start at 730 or 735, past the window.
    fillLists(cut, {58, 35, 64, 25});
    WindowSurface drawn;
    PreviewSheet(full, drawn).buildSheet();
    RecordingSurface expected;
    PreviewSheet(cut, expected).buildSheet();
    EXPECT_EQ(firstDifference(drawn, expected), "");
    EXPECT_EQ(firstBelow(drawn, 728), "");
}

// ---- The printed page ----

class PrinterTest : public ::testing::Test {
protected:
    // The order matters, because the printer choice of a sheet is a position in this list, counted
    // from 0.
    PrinterTest() { system.printers = {{"Office", {300, 300}}, {"Plotter", {600, 300}}}; }

    // Prints once with the resolution texts given; returns the page.
    const RecordingSurface& print(std::string h = "300", std::string v = "300")
    {
        horizontal = std::move(h);
        vertical = std::move(v);
        FakePrinterService service(system);
        // The page gets its resolutions through callbacks, which read the members set above. The
        // result refers to the page inside the newest job, so that page has to stay in place when
        // later prints add jobs.
        PrinterSheet page(
            sheet, service, [this] { return horizontal; }, [this] { return vertical; });
        page.buildSheet();
        return system.jobs.back()->page;
    }

    Sheet sheet;
    FakePrintSystem system;
    std::string horizontal, vertical;
};

TEST_F(PrinterTest, ConvertsEveryCoordinateWithItsDirectionsResolution)
{
    const RecordingSurface& at300 = print();
    // This is the box at 215, 60, 335, 125 in sheet units. With 600 by 300 dpi below, its left and
    // right edges become 1791 and 2791 while top and bottom keep their values, so a mix-up of the
    // two directions would show.
    EXPECT_TRUE(at300.hasRect({895, 250, 1395, 520}));
    const Op* first = at300.textAt(scaleToResolution(72, 300, 225), scaleToResolution(72, 300, 70));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect, (SheetRect{937, 291, 1333, 333}));

    const RecordingSurface& mixed = print("600", "300");
    EXPECT_TRUE(mixed.hasRect({1791, 250, 2791, 520}));
    EXPECT_TRUE(mixed.hasRect({scaleToResolution(72, 600, 20), scaleToResolution(72, 300, 345),
                               scaleToResolution(72, 600, 200), 2941}));

    const RecordingSurface& fallback = print("Edit1", "Edit2");
    EXPECT_TRUE(fallback.hasRect({895, 250, 1395, 520}));

    // Line widths are not converted.
    for (const Op& op : mixed.of(Op::Rect))
        EXPECT_EQ(op.penWidth, 1);
}

TEST_F(PrinterTest, PaperLinesDifferFromThePreview)
{
    sheet.racePriority.set(0);
    sheet.attributePriority.set(1);
    sheet.skillPriority.set(2);
    sheet.advantagePriority.set(3);
    sheet.ironstriderPriority.set(4);
    sheet.pointsUsed = "10";
    sheet.weapons.append({"Heavy Autocannon Mark Twelve X", "Gunnery"});
    const RecordingSurface& page = print();
    auto at = [&](int x, int y) {
        const Op* op = page.textAt(scaleToResolution(72, 300, x), scaleToResolution(72, 300, y));
        return op ? op->text : std::string("<none>");
    };
    // On paper the five priorities are followed by the points used, here 10; the preview of the
    // same sheet, drawn at the end, stops after the priorities.
    EXPECT_EQ(at(225, 110), "0,1,2,3,4,10");
    EXPECT_EQ(at(230, 460), "Weapon                  Skill         DMG    SHT   MED   LNG  Ammo");
    EXPECT_EQ(at(230, 480), weaponLine(sheet, 1, Rendering::Printer));

    RecordingSurface preview;
    PreviewSheet(sheet, preview).buildSheet();
    EXPECT_EQ(preview.textAt(225, 110)->text, "0,1,2,3,4");
}

TEST_F(PrinterTest, PrintsOnePageOnThePrinterOfThePrinterChoice)
{
    struct Case {
        const char* choice;
        int printer;
    };
    // A choice that is negative or not a number falls back to printer 0, unlike a number past the
    // end of the list, which is an error.
    const Case cases[] = {{"1", 1}, {"0", 0}, {"-1", 0}, {"not a number", 0}};
    for (const Case& c : cases) {
        sheet.printerChoice = c.choice;
        print();
        EXPECT_EQ(system.jobs.back()->printer, c.printer) << c.choice;
        EXPECT_TRUE(system.jobs.back()->ended);
    }
    EXPECT_EQ(system.jobs.size(), std::size(cases)); // one job per print
}

TEST_F(PrinterTest, APrinterThatCannotBeSelectedStartsNoJob)
{
    sheet.printerChoice = "5";
    // The exception has to leave the helper before it reads the newest job, because the list of
    // jobs is still empty.
    EXPECT_THROW(print(), PrinterError);
    EXPECT_TRUE(system.jobs.empty());

    // With no printers at all, even the fallback for a negative choice has nothing to select.
    system.printers.clear();
    sheet.printerChoice = "-1";
    EXPECT_THROW(print(), PrinterError);
    EXPECT_TRUE(system.jobs.empty());
}

TEST_F(PrinterTest, BuildersOutsideADocumentReportAnError)
{
    FakePrinterService service(system);
    PrinterSheet page(
        sheet, service, [] { return std::string("300"); }, [] { return std::string("300"); });
    // The box is built without the full print, which is what opens the document, so there is no
    // page to draw on.
    EXPECT_THROW(page.buildNameBox(), PrinterError);
}

} // namespace
} // namespace folio
