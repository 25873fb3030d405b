// The sheet as plain text and as Markdown: the bytes of two characters against their golden
// files, the Markdown as a Markdown renderer with tables shows it (every section a table, every
// value a cell, no value markup), and the plain text's columns kept in place by long values and
// letters beyond ASCII.
//
// The golden files are tests/data/exports/<character>.txt and .md. After a change of the formats,
// FOLIO_UPDATE_GOLDEN=1 makes this test write them anew (and fail, so that they are looked at).
#include "core/base/Text.h"
#include "core/export/SheetSections.h"
#include "core/export/TextExports.h"
#include "core/persistence/CharacterDocument.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace folio {
namespace {

using namespace folio::test;

const fs::path kExports = fs::path(FOLIO_TEST_DATA_DIR) / "exports";

// The character of a file, loaded as the program loads it.
struct LoadedCharacter {
    explicit LoadedCharacter(const fs::path& file)
    {
        document.load(file.string(), document.readFile(file.string()), CharacterDocument::LoadMode::Replace);
    }
    CharacterDocument document;
};

const TextExport kText;
const MarkdownExport kMarkdown;

struct GoldenCase {
    const char* character; // a character file
    const SheetExport& format;
    const char* golden; // in tests/data/exports
};

TEST(TextExports, TheCharactersAsTheirGoldenFiles)
{
    const fs::path sample = fs::path(FOLIO_EXAMPLES_DIR) / "Sample.KSF";
    const fs::path everyRow = kExports / "every-row.KSF";
    const GoldenCase cases[] = {
        {sample.c_str(), kText, "Sample.txt"},
        {sample.c_str(), kMarkdown, "Sample.md"},
        {everyRow.c_str(), kText, "every-row.txt"},
        {everyRow.c_str(), kMarkdown, "every-row.md"},
    };
    const bool update = std::getenv("FOLIO_UPDATE_GOLDEN") != nullptr;
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.golden);
        const LoadedCharacter character(c.character);
        const std::string out = c.format.render(character.document.sheet(), {});
        EXPECT_TRUE(out.ends_with("\n") && !out.ends_with("\n\n")) << "one line end at the end";
        EXPECT_EQ(out.find('\r'), std::string::npos);
        if (update) {
            put(kExports / c.golden, out);
            ADD_FAILURE() << "written anew";
        } else {
            EXPECT_EQ(out, slurp(kExports / c.golden));
        }
    }
}

TEST(TextExports, TheFormatsNamesAndSuffixes)
{
    EXPECT_EQ(kText.name(), "Text");
    EXPECT_EQ(kText.suffix(), ".txt");
    EXPECT_EQ(kMarkdown.name(), "Markdown");
    EXPECT_EQ(kMarkdown.suffix(), ".md");
}

// ---- The Markdown as a renderer shows it

// cmark-gfm, the Markdown renderer with GitHub's tables, as found when the build was set up.
bool haveRenderer()
{
    return fs::exists(FOLIO_CMARK_GFM);
}

#define SKIP_WITHOUT_RENDERER()                                                                              \
    if (!haveRenderer())                                                                                     \
    GTEST_SKIP() << "cmark-gfm is not installed (Debian package cmark-gfm): the Markdown is not rendered"

// The HTML that cmark-gfm makes of `markdown` with its table extension.
std::string renderedHtml(const std::string& markdown)
{
    const fs::path file =
        fs::temp_directory_path() / ("folio-markdown-" + std::to_string(::getpid()) + ".md");
    put(file, markdown);
    std::string html;
    FILE* pipe = ::popen((std::string(FOLIO_CMARK_GFM) + " -e table '" + file.string() + "'").c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (pipe) {
        char buffer[4096];
        while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            html.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0);
    }
    fs::remove(file);
    return html;
}

int occurrences(std::string_view text, std::string_view part)
{
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// The text of each <td> of the HTML, in order.
std::vector<std::string> cells(const std::string& html)
{
    std::vector<std::string> out;
    for (std::size_t at = html.find("<td>"); at != std::string::npos; at = html.find("<td>", at)) {
        at += 4;
        out.push_back(html.substr(at, html.find("</td>", at) - at));
    }
    return out;
}

// Text as HTML writes it.
std::string html(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

TEST(MarkdownExport, EverySectionIsATableOfItsRowsAndCells)
{
    const LoadedCharacter sample(fs::path(FOLIO_EXAMPLES_DIR) / "Sample.KSF");
    const LoadedCharacter everyRow(kExports / "every-row.KSF");
    const Sheet fresh;
    SKIP_WITHOUT_RENDERER();
    for (const Sheet* sheet : {&sample.document.sheet(), &everyRow.document.sheet(), &fresh}) {
        const std::vector<SheetSection> sections = sheetSections(*sheet);
        const std::string out = renderedHtml(kMarkdown.render(*sheet, {}));
        SCOPED_TRACE(sheet->characterName);
        ASSERT_EQ(occurrences(out, "<table>"), int(sections.size())) << out;
        EXPECT_EQ(occurrences(out, "<h2>"), int(sections.size()));
        std::size_t at = 0;
        for (const SheetSection& section : sections) {
            SCOPED_TRACE(section.title);
            const std::size_t start = out.find("<h2>", at);
            const std::size_t end = out.find("</table>", start);
            ASSERT_NE(end, std::string::npos);
            const std::string table = out.substr(start, end - start);
            at = end;
            EXPECT_TRUE(table.starts_with("<h2>" + html(section.title) + "</h2>")) << table;
            EXPECT_EQ(occurrences(table, "<th>"), int(section.columns.size()));
            EXPECT_EQ(occurrences(table, "<tr>"), int(section.rows.size()) + 1);
            // Each value as it is on the sheet, nothing taken as markup.
            std::vector<std::string> expected;
            for (const std::vector<std::string>& row : section.rows)
                for (const std::string& cell : row) {
                    const std::size_t first = cell.find_first_not_of(' ');
                    expected.push_back(first == std::string::npos
                                           ? ""
                                           : utf8FromCp1252(html(cell.substr(
                                                 first, cell.find_last_not_of(' ') + 1 - first))));
                }
            EXPECT_EQ(cells(table), expected);
        }
        for (const char* markup :
             {"<b>", "<em>", "<strong>", "<code>", "<a ", "<del>", "<script", "<h1>", "<ul>", "<br"})
            EXPECT_EQ(out.find(markup), std::string::npos) << markup;
    }
}

TEST(MarkdownExport, AValueShowsAsTypedWhateverItHolds)
{
    const std::string values[] = {
        "a | b",
        "*bold* and **strong**",
        "<b>bold</b>",
        "<script>alert(1)</script>",
        "back\\slash\\",
        "`code`",
        "[link](http://example.com)",
        "![image](x.png)",
        "# heading",
        "## Sable ##",
        "_under_ __line__",
        "~strike~ ~~through~~",
        "&amp; &lt;",
        "$x^2$",
        "- item",
        "1. first",
        "> quote",
        "---",
        "|",
        "\\|",
    };
    SKIP_WITHOUT_RENDERER();
    for (const std::string& value : values) {
        Sheet sheet;
        sheet.characterName = value;
        const std::string out = renderedHtml(kMarkdown.render(sheet, {}));
        const std::vector<std::string> shown = cells(out);
        ASSERT_FALSE(shown.empty()) << value;
        EXPECT_EQ(shown[0], html(value)) << out.substr(0, 300);
        EXPECT_EQ(shown[1], "PlayerName") << value; // the row keeps its cells
    }
}

TEST(MarkdownExport, ALineEndOrTabInAValueKeepsTheRowWhole)
{
    Sheet sheet;
    sheet.characterName = "First\r\nsecond\nthird\ttab";
    const std::string markdown = kMarkdown.render(sheet, {});
    EXPECT_NE(markdown.find("| First  second third tab | PlayerName |\n"), std::string::npos) << markdown;
    SKIP_WITHOUT_RENDERER();
    EXPECT_EQ(cells(renderedHtml(markdown))[0], "First  second third tab");
}

// ---- The plain text's columns

// The lines of the section titled `title`, from its header line to the blank line after it.
std::vector<std::string> sectionLines(const std::string& text, const std::string& title)
{
    std::vector<std::string> lines;
    const std::size_t at = text.find("\n" + title + "\n");
    if (at == std::string::npos)
        return lines;
    std::istringstream in(text.substr(at + 1));
    std::string line;
    std::getline(in, line); // the title
    std::getline(in, line); // its underline
    while (std::getline(in, line) && !line.empty())
        lines.push_back(line);
    return lines;
}

// The number of characters of UTF-8 text.
std::size_t characters(std::string_view utf8)
{
    std::size_t n = 0;
    for (const char c : utf8)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// Where `part` begins in the UTF-8 line, in characters.
std::size_t column(const std::string& line, std::string_view part)
{
    const std::size_t at = line.find(part);
    return at == std::string::npos ? std::string::npos : characters(std::string_view(line).substr(0, at));
}

TEST(TextExport, ColumnsStayInPlaceForLettersBeyondAsciiAndLongValues)
{
    Sheet sheet;
    auto weapon = [&sheet](int row, const std::string& name, const std::string& skill) {
        sheet.weapons.setRowCount(row + 1);
        sheet.weapons.setCell(WeaponColumn::Name, row, name);
        sheet.weapons.setCell(WeaponColumn::Skill, row, skill);
        sheet.weapons.setCell(WeaponColumn::Damage, row, "2D6");
    };
    weapon(1, "\xC9p\xE9\x65 \x80", "Blades"); // "Épée €": 6 characters, 9 bytes in UTF-8
    weapon(2, "Knife", "Melee");
    weapon(3, std::string(95, 'X'), "Heavy"); // no blank: broken inside, every 40 characters
    weapon(4, "Long Rifle of the " + std::string(50, 'y') + " Guard", "Rifles"); // broken at blanks
    const std::string text = kText.render(sheet, {});
    const std::vector<std::string> lines = sectionLines(text, "Weapons");
    ASSERT_EQ(lines.size(), 2u + 1 + 1 + 3 + 3) << text;

    const std::size_t skill = column(lines[0], "Skill");
    const std::size_t damage = column(lines[0], "Dmg");
    EXPECT_EQ(skill, std::size_t{TextExport::kWidestColumn + 2}); // the widest name, then two blanks
    const struct {
        std::size_t line;
        std::string start; // of the line
        std::string skill; // the Skill column's text on it (empty for none)
    } cases[] = {
        {2,
         "\xC3\x89p\xC3\xA9"
         "e \xE2\x82\xAC ",
         "Blades"},
        {3, "Knife ", "Melee"},
        {4, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  ", "Heavy"},
        {5, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX", ""},
        {6, "XXXXXXXXXXXXXXX", ""},
        {7, "Long Rifle of the  ", "Rifles"},
        {8, std::string(40, 'y'), ""},
        {9, "yyyyyyyyyy Guard", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(lines[c.line]);
        EXPECT_TRUE(lines[c.line].starts_with(c.start));
        if (!c.skill.empty()) {
            EXPECT_EQ(column(lines[c.line], c.skill), skill);
            EXPECT_EQ(column(lines[c.line], "2D6"), damage);
        } else {
            EXPECT_EQ(characters(lines[c.line]), characters(c.start)) << "nothing after the name";
        }
    }
}

} // namespace
} // namespace folio
