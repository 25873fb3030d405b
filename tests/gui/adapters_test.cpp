// The Qt edge: the Windows-1252 codec, the integer field widget, the table model and its column
// widths.
#include "UiTestSupport.h"

#include "core/base/Grid.h"
#include "core/base/IntField.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/base/GridModel.h"
#include "gui/base/IntSpinBox.h"

namespace folio::test {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString shown = fromCp1252(all);
    // One UTF-16 unit for each byte, also for the bytes to which Windows-1252 gives no character.
    // The way back succeeds only if no two bytes share a character.
    ASSERT_EQ(shown.size(), 256);
    EXPECT_EQ(toCp1252(shown), all);
}

TEST(Cp1252, MapsTheCodePageBothWays)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    // The quoted word is split from its escapes because A, c and e are hex digits and would be
    // read as part of them.
    const Case cases[] = {
        {"\xE2\x82\xAC", "\x80"}, // euro sign
        {"\xC3\x9F", "\xDF"},     // sharp s
        {"\xC5\xB8", "\x9F"},     // Y with diaeresis
        {"\xE2\x80\x9C"
         "Ace"
         "\xE2\x80\x9D",
         "\x93"
         "Ace"
         "\x94"},
        {"plain", "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(fromCp1252(c.bytes), QString::fromUtf8(c.utf8));
        EXPECT_EQ(toCp1252(QString::fromUtf8(c.utf8)), c.bytes);
    }
}

TEST(Cp1252, CharactersTheCodePageCannotHoldBecomeQuestionMarks)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"\xC4\x80", "?"}, // A with macron
        {"a\xE5\x90\x8D"
         "b",
         "a?b"},                   // a CJK character
        {"\xF0\x9F\x98\x80", "?"}, // one character outside the basic plane: one "?"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(toCp1252(QString::fromUtf8(c.utf8)), c.bytes);
    }
    // A lone surrogate is one unknown character too.
    EXPECT_EQ(toCp1252(QString(QChar(0xD800))), "?");
}

// A field with the bounds 0 and 6, and a count of the runs of its change rule. Each test gets a
// fresh fixture, so the count starts at 0, and a widget made in a test's body is gone before the
// field it works on.
class IntFieldWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        field.onChange = [this] { ++rule; };
    }
    Sheet sheet;
    IntField field{0, 6, 0};
    int rule = 0;
};

TEST_F(IntFieldWidgetTest, ShowingTheModelNeverFeedsBack)
{
    IntSpinBox widget(sheet, field);
    field.set(5);
    // Setting the field directly runs the rule once. The count must still be 1 at the end, after
    // three syncs and two changes of the bound.
    EXPECT_EQ(rule, 1);
    widget.syncFromModel();
    EXPECT_EQ(widget.text(), QStringLiteral("5"));
    // The value 5 lies within both bounds, so only the widget's range changes. A widget that wrote
    // back while its range was being adjusted would raise the count.
    field.setUpper(7);
    widget.syncFromModel();
    field.setUpper(6);
    widget.syncFromModel();
    EXPECT_EQ(rule, 1);
    EXPECT_EQ(field.value(), 5);
}

TEST_F(IntFieldWidgetTest, EveryUserChangeRunsTheChangeRuleOnce)
{
    IntSpinBox widget(sheet, field);
    typeInto(&widget, QStringLiteral("3"));
    EXPECT_EQ(field.value(), 3);
    EXPECT_EQ(rule, 1);
    leave(&widget); // same value: no second run
    EXPECT_EQ(rule, 1);
    widget.stepBy(1);
    EXPECT_EQ(field.value(), 4);
    EXPECT_EQ(rule, 2);
    widget.stepBy(10); // arrows stop at the bound
    EXPECT_EQ(field.value(), 6);
    EXPECT_EQ(widget.text(), QStringLiteral("6"));
    widget.stepBy(1);
    // The count went 1 for 0 to 3, 2 for 3 to 4 and 3 for 4 to 6, where 14 was cut to the bound.
    // The last step starts at 6 and changes nothing, so it adds no run.
    EXPECT_EQ(rule, 3);
}

TEST_F(IntFieldWidgetTest, ANumberOutsideTheBoundsWaitsUntilTheUserLeaves)
{
    IntSpinBox widget(sheet, field);
    typeInto(&widget, QStringLiteral("12"));
    EXPECT_EQ(field.value(), 0);
    EXPECT_EQ(rule, 0);
    // Losing the focus settles the text: 12 is cut to 6 and the rule runs once, for 0 to 6, with
    // no run for the 12 in between.
    leave(&widget);
    EXPECT_EQ(field.value(), 6);
    EXPECT_EQ(widget.text(), QStringLiteral("6"));
    EXPECT_EQ(rule, 1);
}

TEST(IntFieldWidget, WithoutBoundsAnyWholeNumberCounts)
{
    Sheet sheet;
    // Two equal bounds of 0 mean no limits; taken as a range they would hold the value at 0.
    IntField field{0, 0, 0};
    IntSpinBox widget(sheet, field);
    widget.stepBy(-1);
    EXPECT_EQ(field.value(), -1);
    typeInto(&widget, QStringLiteral("-250000"));
    EXPECT_EQ(field.value(), -250000);
    // Text that is no number does not bring back the previous -250000; the field falls to its
    // lower bound, here 0.
    typeInto(&widget, QStringLiteral("x"));
    leave(&widget);
    EXPECT_EQ(field.value(), 0);
}

TEST(IntFieldWidget, TextThatIsNoNumberReadsAsTheLowerBound)
{
    // A field whose lower bound is not 0, as a skill level above its free level.
    Sheet sheet;
    IntField field{3, 20, 8};
    IntSpinBox widget(sheet, field);
    struct Case {
        const char* typed;
        int value;
    };
    // The cases run on one widget, so each starts from the value the one before left. "4x" follows
    // 20 and gives 3: neither the old value nor the leading 4 is kept.
    const Case cases[] = {{"abc", 3}, {"12", 12}, {"", 3}, {"1", 3}, {"25", 20}, {"4x", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(&widget, QString::fromLatin1(c.typed));
        leave(&widget);
        EXPECT_EQ(field.value(), c.value);
        // The text is corrected even when the value stays: "1" is typed while the field already
        // holds 3, and must still turn into "3".
        EXPECT_EQ(widget.text(), QString::number(c.value));
    }
}

TEST(GridModel, TheTitleRowIsTheHeader)
{
    Grid sheetTable{2, 2, true, 1};
    sheetTable.setTitles({"Qty", "Item"});
    sheetTable.append({"3", "Rope \x96 30 m"});
    GridModel model(sheetTable);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Item"));
    // The byte 0x96 is the en dash of Windows-1252; the model hands it to Qt as Unicode.
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Rope \u2013 30 m"));
    // The titles take up row 0 of the grid, so the model's row 0 is the grid's row 1. Code that
    // goes from a selected index to the grid needs this translation.
    EXPECT_EQ(model.gridRow(model.index(0, 0)), 1);
    EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));

    Grid catalog{3, 1, false, 0};
    catalog.append({"Ambidextrous", "Both hands", "2"});
    catalog.append({"Sharp Eyes", "Sees far", "1"});
    GridModel catalogModel(catalog);
    EXPECT_EQ(catalogModel.rowCount(), 2);
    EXPECT_EQ(catalogModel.data(catalogModel.index(0, 0)).toString(), QStringLiteral("Ambidextrous"));
    // indexOf takes the column first, as the grid does, while Qt's index takes the row first.
    // Without a title row the row numbers of grid and model are the same.
    EXPECT_EQ(catalogModel.indexOf(0, 1), catalogModel.index(1, 0));
    EXPECT_FALSE(catalogModel.headerData(0, Qt::Horizontal).isValid());
}

TEST(GridModel, AHugeValueShowsItsBeginningOnlyAndStaysWhole)
{
    // A value of megabytes would be laid out whole at every paint; the cell shows its first
    // kShownCharacters characters and an ellipsis. A value of exactly that length shows whole.
    const std::string huge = std::string(10'000'000, 'x') + "\x96";
    const std::string exact(kShownCharacters, 'y');
    Grid table{2, 1, false, 0};
    table.append({huge, exact});
    GridModel model(table);
    const QString shown = model.data(model.index(0, 0)).toString();
    // The shown text is one character longer than the limit, because the ellipsis comes after the
    // kept characters.
    EXPECT_EQ(shown, QString(static_cast<qsizetype>(kShownCharacters), u'x') + QChar(0x2026));
    EXPECT_EQ(model.data(model.index(0, 1)).toString().size(), static_cast<qsizetype>(kShownCharacters));
    // Only the display is cut: the grid still holds all 10,000,001 bytes.
    EXPECT_EQ(table.cell(0, 0), huge);
}

// Widths measured ahead are the widths a fit measures itself: also when the view's font changed
// after the measuring, and when the table shown is not quite the one measured.
TEST(ColumnFit, TextsMeasuredAheadGiveTheWidthsOfAFitWithout)
{
    Grid measured{2, 1, false, 0};
    measured.append({"Lance carbine", "12"});
    measured.append({"Wide-bore mortar of the hill regiments", "1250"});
    Grid longer = measured;
    // Replaces the first column's text in the second row. Old and new text both have 38
    // characters, so comparing lengths alone would not reveal that the measured width is out of
    // date.
    longer.setCell(0, 1, "Lance carbine, the long-barrelled make");

    struct Case {
        const char* name;
        int pointSizeAfter; // 0: the font stays
        const Grid* shown;
    };
    const Case cases[] = {
        {"same font, same table", 0, &measured},
        {"larger font after measuring", 14, &measured},
        {"another text in the table", 0, &longer},
    };
    const std::vector<int> design{40, 10};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fits the columns of a table, model and view of its own on each call, with or without
        // measuring ahead, and returns the two widths. The view is declared last and so destroyed
        // first, before the model it shows.
        const auto widthsOf = [&](bool ahead) {
            Grid table = measured;
            GridModel model(table);
            QTableView view;
            view.setModel(&model);
            if (ahead) {
                ColumnFit::measureAhead(&view, design, measured);
                // Lets work waiting in the event loop run while the view still has the old font
                // and table, so that the changes below come after the measuring.
                QApplication::processEvents();
            }
            if (c.pointSizeAfter != 0) {
                QFont font = view.font();
                font.setPointSize(c.pointSizeAfter);
                view.setFont(font);
            }
            // Swaps the content under the model; the refresh has to follow before the fit, so that
            // the view works with the new texts.
            table = *c.shown;
            model.refresh();
            ColumnFit::fit(&view, design);
            // Checked in both runs, since two equal widths could both be too narrow.
            expectColumnsFit(&view);
            return std::vector<int>{view.columnWidth(0), view.columnWidth(1)};
        };
        EXPECT_EQ(widthsOf(true), widthsOf(false));
    }
}

} // namespace
} // namespace folio::test
