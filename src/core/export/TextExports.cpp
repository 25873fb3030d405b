#include "core/export/TextExports.h"

#include "core/base/Text.h"
#include "core/export/SheetSections.h"

#include <algorithm>
#include <cstring>

namespace folio {

namespace {

// The lines of `text` in a column `width` characters wide (one line when it fits). Sheet text is
// Windows-1252, one byte a character, so bytes count characters here.
std::vector<std::string> wrapped(std::string_view text, std::size_t width)
{
    std::vector<std::string> lines;
    while (text.size() > width) {
        const std::size_t blank = text.rfind(' ', width);
        if (blank == std::string_view::npos || blank == 0) {
            lines.emplace_back(text.substr(0, width));
            text.remove_prefix(width);
        } else {
            lines.emplace_back(text.substr(0, blank));
            text.remove_prefix(blank + 1);
        }
    }
    lines.emplace_back(text);
    return lines;
}

// One row of the table as its lines: each cell wrapped in its column and filled with blanks to
// its width, columns two blanks apart, no blanks at the end of a line.
void writeRow(std::string& out, const std::vector<std::string>& cells, const std::vector<std::size_t>& widths)
{
    std::vector<std::vector<std::string>> parts;
    std::size_t height = 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
        parts.push_back(wrapped(cells[c], widths[c]));
        height = std::max(height, parts.back().size());
    }
    for (std::size_t line = 0; line < height; ++line) {
        std::string text;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string part = line < parts[c].size() ? parts[c][line] : std::string();
            text += (c > 0 ? "  " : "") + part + std::string(widths[c] - part.size(), ' ');
        }
        text.erase(text.find_last_not_of(' ') + 1);
        out += text + "\n";
    }
}

// Markdown that shows `text` as it is: a backslash before every character that could begin
// emphasis, code, a link or an image, HTML, an entity, math, a strike-through or a heading's end,
// or end a table cell.
std::string escaped(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c != '\0' && std::strchr("\\`*_[]<>|~&#$", c))
            out.push_back('\\');
        out.push_back(c);
    }
    return out;
}

std::string tableRow(const std::vector<std::string>& cells)
{
    std::string out = "|";
    for (const std::string& cell : cells)
        out += " " + escaped(cell) + " |";
    return out + "\n";
}

} // namespace

std::string TextExport::render(const Sheet& sheet, const ExportOptions&) const
{
    std::string out;
    for (const SheetSection& section : sheetSections(sheet)) {
        if (!out.empty())
            out += "\n";
        out += section.title + "\n" + std::string(section.title.size(), '=') + "\n";
        std::vector<std::size_t> widths;
        for (std::size_t c = 0; c < section.columns.size(); ++c) {
            std::size_t widest = section.columns[c].size();
            for (const std::vector<std::string>& row : section.rows)
                widest = std::max(widest, row[c].size());
            widths.push_back(std::min<std::size_t>(widest, kWidestColumn));
        }
        writeRow(out, section.columns, widths);
        std::vector<std::string> dashes;
        for (const std::size_t width : widths)
            dashes.emplace_back(width, '-');
        writeRow(out, dashes, widths);
        for (const std::vector<std::string>& row : section.rows)
            writeRow(out, row, widths);
    }
    return utf8FromCp1252(out);
}

std::string MarkdownExport::render(const Sheet& sheet, const ExportOptions&) const
{
    std::string out;
    for (const SheetSection& section : sheetSections(sheet)) {
        if (!out.empty())
            out += "\n";
        out += "## " + escaped(section.title) + "\n\n" + tableRow(section.columns) + "|";
        for (std::size_t c = 0; c < section.columns.size(); ++c)
            out += " --- |";
        out += "\n";
        for (const std::vector<std::string>& row : section.rows)
            out += tableRow(row);
    }
    return utf8FromCp1252(out);
}

} // namespace folio
