#include "core/persistence/CharacterFile.h"

#include "core/base/Text.h"
#include "core/catalog/Purchases.h"
#include "core/persistence/SafeSave.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace folio {

namespace {

constexpr int kHeadLines = 32;
constexpr int kGearWidth = 2;
constexpr int kWeaponWidth = 10;
constexpr int kSkillWidth = 8;

// ---------------------------------------------------------------- writing

class LineWriter {
public:
    explicit LineWriter(std::size_t expected) { out_.reserve(expected); }

    // One value on one line. A CR inside a value would end the line early and shift every later
    // line of the file, so it is written as a blank. A line feed alone does not end a line in a
    // file that holds CRs (and every written file does), so it stays part of the value: a name
    // read from a catalog with a stray line feed comes back exactly and still matches its
    // catalog entry.
    void line(std::string_view value)
    {
        const std::size_t start = out_.size();
        out_.append(value);
        std::replace(out_.begin() + static_cast<std::ptrdiff_t>(start), out_.end(), '\r', ' ');
        out_.append("\r\n");
    }

    void rows(const Grid& grid)
    {
        for (int r = grid.firstDataRow(); r < grid.rowCount(); ++r)
            for (const auto& cell : grid.row(r))
                line(cell);
    }

    std::string take() { return std::move(out_); }

private:
    std::string out_;
};

std::size_t textSize(const Grid& grid)
{
    std::size_t n = 0;
    for (const auto& row : grid.rows())
        for (const auto& cell : row)
            n += cell.size() + 2;
    return n;
}

// ---------------------------------------------------------------- reading

// Lines end at CR; one LF directly after the CR belongs to the line end. Every file that the
// program writes ends its lines so, and a line feed alone inside such a file is part of a value.
// A file without a single CR has had its line ends turned into bare LFs by some other tool; in
// it, LF ends the lines.
class LineReader {
public:
    explicit LineReader(std::string_view bytes)
        : bytes_(bytes), ends_(bytes.find('\r') == std::string_view::npos ? '\n' : '\r')
    {
    }

    bool atEnd() const noexcept { return pos_ >= bytes_.size(); }

    // The next line, or nothing at the end of the file.
    std::optional<std::string_view> next()
    {
        if (atEnd())
            return std::nullopt;
        std::size_t end = bytes_.find(ends_, pos_);
        if (end == std::string_view::npos)
            end = bytes_.size();
        const std::string_view line = bytes_.substr(pos_, end - pos_);
        pos_ = end;
        if (pos_ < bytes_.size()) {
            if (bytes_[pos_] == '\r' && pos_ + 1 < bytes_.size() && bytes_[pos_ + 1] == '\n')
                pos_ += 2;
            else
                ++pos_;
        }
        return line;
    }

    // The next line; beyond the end of the file an empty one.
    std::string_view nextOrEmpty() { return next().value_or(std::string_view()); }

private:
    std::string_view bytes_;
    char ends_; // the byte that ends a line in this file
    std::size_t pos_ = 0;
};

// What a character file holds, as views into its bytes; the tables as runs of cells, one
// record after another.
struct FileContent {
    std::array<std::string_view, kHeadLines> head{}; // lines 1 to 32
    std::vector<std::string_view> advantages;
    std::vector<std::string_view> gear;
    std::vector<std::string_view> weapons;
    std::vector<std::string_view> skills;
};

// Reads records of `width` lines until a record begins with `marker` (true) or the file ends
// (false). A record that the end of the file cuts short is completed with empty cells.
bool readSection(LineReader& in, int width, std::string_view marker, std::vector<std::string_view>& cells)
{
    for (;;) {
        const auto first = in.next();
        if (!first)
            return false;
        if (*first == marker)
            return true;
        cells.push_back(*first);
        for (int c = 1; c < width; ++c)
            cells.push_back(in.nextOrEmpty());
    }
}

FileContent parse(std::string_view bytes)
{
    FileContent content;
    LineReader in(bytes);
    // The head is read strictly by position; its marker lines are not looked at.
    for (auto& line : content.head)
        line = in.nextOrEmpty();

    // Each section ends at the marker of the next one; once the file has ended, nothing more is
    // read, so the later sections add nothing.
    for (;;) {
        const auto line = in.next();
        if (!line)
            return content;
        if (*line == "GEAR")
            break;
        content.advantages.push_back(*line);
    }
    if (!readSection(in, kGearWidth, "WEAPONS", content.gear))
        return content;
    if (!readSection(in, kWeaponWidth, "SKILLS", content.weapons))
        return content;
    readSection(in, kSkillWidth, "END", content.skills);
    return content;
}

bool holds(const std::vector<std::string>& list, std::string_view name)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& e) { return equalsIgnoreCase(e, name); });
}

bool holds(const std::vector<std::string_view>& list, std::string_view name)
{
    return std::any_of(list.begin(), list.end(),
                       [&](std::string_view e) { return equalsIgnoreCase(e, name); });
}

void appendRecords(Grid& grid, const std::vector<std::string_view>& cells, int width)
{
    const std::size_t records = cells.size() / static_cast<std::size_t>(width);
    grid.rows().reserve(grid.rows().size() + records);
    Grid::Row row(static_cast<std::size_t>(width));
    for (std::size_t r = 0; r < records; ++r) {
        for (std::size_t c = 0; c < row.size(); ++c)
            row[c].assign(cells[r * row.size() + c]);
        grid.append(row);
    }
}

} // namespace

std::string saveCharacterToBytes(const Sheet& s)
{
    std::size_t expected = 1024 + textSize(s.gear) + textSize(s.weapons) + textSize(s.skills);
    for (const auto& a : s.advantages)
        expected += a.size() + 2;
    LineWriter out(expected);

    out.line("BASIC");
    for (const IntField* f : {&s.racePriority, &s.attributePriority, &s.skillPriority, &s.advantagePriority,
                              &s.ironstriderPriority})
        out.line(toText(f->value()));
    out.line("ATTRIBUTES");
    for (const IntField* f : {&s.build, &s.reflexes, &s.intuition, &s.learn, &s.charisma})
        out.line(toText(f->value()));
    out.line("CHARACTERISTICS");
    out.line(s.athletic);
    out.line(s.physical);
    out.line(s.mental);
    out.line(s.social);
    out.line("CREATIONDATA");
    out.line(s.startingCash);
    out.line(s.gearMoney);
    out.line(s.weaponMoney);
    out.line(s.skillPointsTotal);
    out.line(s.skillPointsUsed);
    out.line(s.advantagePointsTotal);
    out.line(s.advantagePointsUsed);
    out.line(s.edge);
    out.line(s.characterName);
    out.line(s.playerName);
    out.line(s.startingCash);
    out.line(s.gearMoney);
    out.line(s.weaponMoney);
    out.line("ADVANTAGES");

    for (const auto& a : s.advantages)
        out.line(a);
    out.line("GEAR");
    // Every gear row, even the single empty row of an empty table.
    out.rows(s.gear);
    out.line("WEAPONS");
    // Weapon and skill rows only when the first row's name is filled.
    if (!s.weapons.isEmpty())
        out.rows(s.weapons);
    out.line("SKILLS");
    if (!s.skills.isEmpty())
        out.rows(s.skills);
    out.line("END");
    return out.take();
}

void loadCharacterFromBytes(Sheet& s, std::string_view bytes)
{
    const FileContent file = parse(bytes);
    const auto& head = file.head;
    auto number = [](std::string_view line) { return toIntLenient(line, 0); };

    Sheet::Batch batch(s);

    // Priorities and attributes: held to the fields' bounds, each change running its rule.
    const auto priorities = s.priorities();
    for (std::size_t i = 0; i < priorities.size(); ++i)
        priorities[i]->set(number(head[1 + i]));
    // An attribute may stand at 7 while its Exceptional advantage is on the list. The file's
    // advantages come after the attributes, so their bound is lifted first; otherwise a saved 7
    // would come back as 6.
    const auto attributes = s.attributes();
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        const char* exceptional = kExceptionalAdvantages[i];
        if (attributes[i]->upper() < 7 &&
            (holds(s.advantages, exceptional) || holds(file.advantages, exceptional)))
            attributes[i]->setUpper(7);
        attributes[i]->set(number(head[7 + i]));
    }

    s.athletic.assign(head[13]);
    s.physical.assign(head[14]);
    s.mental.assign(head[15]);
    s.social.assign(head[16]);
    // Line 19 holds the starting cash too, but it is taken from line 29.
    s.gearMoney.assign(head[19]);
    s.weaponMoney.assign(head[20]);
    s.skillPointsTotal.assign(head[21]);
    s.skillPointsUsed.assign(head[22]);
    s.advantagePointsTotal.assign(head[23]);
    s.advantagePointsUsed.assign(head[24]);
    s.edge.assign(head[25]);
    s.characterName.assign(head[26]);
    s.playerName.assign(head[27]);
    s.setStartingCash(std::string(head[28]));
    s.gearMoney.assign(head[29]);
    s.weaponMoney.assign(head[30]);
    // The remainders agree with the loaded totals, whatever the sheet held before.
    s.recalculateTotals();

    s.advantages.insert(s.advantages.end(), file.advantages.begin(), file.advantages.end());
    appendRecords(s.gear, file.gear, kGearWidth);
    appendRecords(s.weapons, file.weapons, kWeaponWidth);
    appendRecords(s.skills, file.skills, kSkillWidth);

    // Equal priorities under the Standard system: the file was made under the 10 Point System.
    if (s.prioritySystem == PrioritySystem::Standard &&
        std::any_of(s.priorityRed.begin(), s.priorityRed.end(), [](bool red) { return red; }))
        s.tenPointSystemChosen();
    s.changed();
}

bool looksLikeCharacterFile(std::string_view bytes)
{
    const FileContent file = parse(bytes);
    constexpr std::pair<int, std::string_view> kMarkers[] = {
        {0, "BASIC"}, {6, "ATTRIBUTES"}, {12, "CHARACTERISTICS"}, {17, "CREATIONDATA"}, {31, "ADVANTAGES"}};
    return std::all_of(std::begin(kMarkers), std::end(kMarkers), [&](const auto& marker) {
        return file.head[static_cast<std::size_t>(marker.first)] == marker.second;
    });
}

bool holdsCharacter(const Sheet& s)
{
    const auto hasEntry = [](const Grid& table) {
        for (int r = table.firstDataRow(); r < table.rowCount(); ++r)
            if (!table.cell(table.keyColumn(), r).empty())
                return true;
        return false;
    };
    return !s.advantages.empty() || hasEntry(s.gear) || hasEntry(s.weapons) || hasEntry(s.skills);
}

void recomputeMoneyAfterAddingLoad(Sheet& s, const Grid& gearCatalog, const Grid& weaponCatalog)
{
    Sheet::Batch batch(s);
    const std::string gearMoney = s.gearMoney;
    const std::string weaponMoney = s.weaponMoney;
    recalculateMoneyTotals(s, gearCatalog, weaponCatalog);
    if (gearCatalog.isEmpty())
        s.gearMoney = gearMoney;
    if (weaponCatalog.isEmpty())
        s.weaponMoney = weaponMoney;
    s.recalculateTotals();
}

bool saveCharacter(const Sheet& sheet, const std::string& fileName, FileSystem& fs)
{
    if (fileName.empty())
        return false;
    writeFileSafely(fs, fileName, saveCharacterToBytes(sheet));
    return true;
}

bool loadCharacter(Sheet& sheet, const std::string& fileName, FileSystem& fs)
{
    if (fileName.empty())
        return false;
    const std::string bytes = readWholeFile(fs, fileName);
    loadCharacterFromBytes(sheet, bytes);
    return true;
}

} // namespace folio
