#pragma once
// What the printed sheet holds, as titled tables of text, for the formats that write the sheet as
// text: names, priorities, attributes, characteristics, Edge, damage thresholds, condition
// monitor, advantages, skills (package rows with their leading "+" and "-"), gear, weapons and
// their descriptions, money and points. Values are the sheet's Windows-1252 text, each on one
// line: a control character in a value (a line end, a tab) is a blank here.
#include <string>
#include <vector>

namespace folio {

class Sheet;

struct SheetSection {
    std::string title;
    std::vector<std::string> columns;           // the header
    std::vector<std::vector<std::string>> rows; // as many cells as columns each
};

// The sections in the order the formats write them. Rows whose cells are all blank (the empty row
// of an empty table) are left out; the advancement points are there in evolution mode only, the
// weapon descriptions only when a weapon has one.
std::vector<SheetSection> sheetSections(const Sheet& sheet);

} // namespace folio
