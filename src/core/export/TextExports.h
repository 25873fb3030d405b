#pragma once
// The sheet as text to paste where players talk: plain text in aligned columns for a fixed-width
// chat box, and Markdown tables for forums and wikis. Both hold the sections of sheetSections()
// and are UTF-8, every line ended by "\n".
#include "core/export/SheetExport.h"

namespace folio {

// "Text", ".txt": each section its title underlined with "=", then its table: a header line, a
// line of dashes, one line per row, columns two blanks apart and as wide as their widest value up
// to kWidestColumn characters. A longer value goes on over the next lines of its column, broken
// at the last blank that fits (within a word that has none), so no value is cut short and the
// other columns keep their places.
class TextExport : public SheetExport {
public:
    static constexpr int kWidestColumn = 40;

    std::string name() const override { return "Text"; }
    std::string suffix() const override { return ".txt"; }
    std::string render(const Sheet& sheet, const ExportOptions& options) const override;
};

// "Markdown", ".md": each section a "## " heading and a pipe table with a header row. Every
// character a value could start markup with is escaped by a backslash, so a value shows as typed
// and can neither end a cell nor become a link, emphasis or HTML.
class MarkdownExport : public SheetExport {
public:
    std::string name() const override { return "Markdown"; }
    std::string suffix() const override { return ".md"; }
    std::string render(const Sheet& sheet, const ExportOptions& options) const override;
};

} // namespace folio
