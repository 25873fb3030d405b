#include "core/persistence/CharacterFile.h"

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/persistence/SafeSave.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>
#include <new>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace folio {

namespace {

// The head of the file, line by line: a marker line, or the field of the sheet the line holds.
// The starting cash, the money used on gear and on weapons stand in it twice; of the starting
// cash only the second line is read (through setStartingCash, so the totals follow).
struct HeadLine {
    const char* marker = nullptr;
    IntField Sheet::*number = nullptr;
    std::string Sheet::*text = nullptr;
    bool read = true;
};

constexpr HeadLine kHead[] = {
    {"BASIC"},
    {nullptr, &Sheet::racePriority},
    {nullptr, &Sheet::attributePriority},
    {nullptr, &Sheet::skillPriority},
    {nullptr, &Sheet::advantagePriority},
    {nullptr, &Sheet::ironstriderPriority},
    {"ATTRIBUTES"},
    {nullptr, &Sheet::build},
    {nullptr, &Sheet::reflexes},
    {nullptr, &Sheet::intuition},
    {nullptr, &Sheet::learn},
    {nullptr, &Sheet::charisma},
    {"CHARACTERISTICS"},
    {nullptr, nullptr, &Sheet::athletic},
    {nullptr, nullptr, &Sheet::physical},
    {nullptr, nullptr, &Sheet::mental},
    {nullptr, nullptr, &Sheet::social},
    {"CREATIONDATA"},
    {nullptr, nullptr, &Sheet::startingCash, false},
    {nullptr, nullptr, &Sheet::gearMoney},
    {nullptr, nullptr, &Sheet::weaponMoney},
    {nullptr, nullptr, &Sheet::skillPointsTotal},
    {nullptr, nullptr, &Sheet::skillPointsUsed},
    {nullptr, nullptr, &Sheet::advantagePointsTotal},
    {nullptr, nullptr, &Sheet::advantagePointsUsed},
    {nullptr, nullptr, &Sheet::edge},
    {nullptr, nullptr, &Sheet::characterName},
    {nullptr, nullptr, &Sheet::playerName},
    {nullptr, nullptr, &Sheet::startingCash},
    {nullptr, nullptr, &Sheet::gearMoney},
    {nullptr, nullptr, &Sheet::weaponMoney},
    {"ADVANTAGES"},
};
constexpr std::size_t kHeadLines = std::size(kHead);
static_assert(kHeadLines == 32);
constexpr int kGearWidth = 2;
constexpr int kWeaponWidth = 10;
constexpr int kSkillWidth = 8;

// The sections after the head, in their order: the lines of a record, and the marker that ends
// the section (the advantages are records of one line).
struct Section {
    int width;
    std::string_view marker;
};
constexpr std::array<Section, 4> kSections{
    {{1, "GEAR"}, {kGearWidth, "WEAPONS"}, {kWeaponWidth, "SKILLS"}, {kSkillWidth, "END"}}};

// After "END", where every reader of the format stops: the advancement points and the mode, as
// a marker line and one value per line, written only when one of them is away from its start.
//   ADVANCEMENT
//   <total advancement points, 0 or more>
//   <advancement points used, 0 or more>
//   Creation | Evolution
constexpr std::string_view kAdvancementMarker = "ADVANCEMENT";

const char* modeName(Mode mode)
{
    return mode == Mode::Evolution ? "Evolution" : "Creation";
}

// The start values of a fresh sheet.
bool advancementAtStart(const Sheet& s)
{
    return s.advancementTotal.value() == 0 && s.advancementUsed == "0" && s.mode == Mode::Creation;
}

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
    // The byte that ends a line in this file.
    char lineEnd() const noexcept { return ends_; }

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
    // The lines of the four sections one after another (room for all of them is taken at once,
    // as a file of empty lines holds one entry a byte), and each section's part of them.
    std::vector<std::string_view> lines;
    std::span<const std::string_view> advantages;
    std::span<const std::string_view> gear;
    std::span<const std::string_view> weapons;
    std::span<const std::string_view> skills;
    // The advancement lines after "END": present when the marker stands directly after it; each
    // value only when the file holds it well formed.
    struct Advancement {
        std::optional<int> total;
        std::optional<int> used;
        std::optional<Mode> mode;
    };
    std::optional<Advancement> advancement;
};

std::optional<int> advancementPoints(std::optional<std::string_view> line)
{
    const std::optional<int> points = line ? parseInt(*line) : std::nullopt;
    return points && *points >= 0 ? points : std::nullopt;
}

std::optional<Mode> advancementMode(std::optional<std::string_view> line)
{
    for (const Mode mode : {Mode::Creation, Mode::Evolution})
        if (line == modeName(mode))
            return mode;
    return std::nullopt;
}

// Reads records of `width` lines until a record begins with `marker` (true) or the file ends
// (false), into `cells` when given. A record that the end of the file cuts short is completed
// with empty cells.
bool readSection(LineReader& in, int width, std::string_view marker, std::vector<std::string_view>* cells)
{
    for (;;) {
        const auto first = in.next();
        if (!first)
            return false;
        if (*first == marker)
            return true;
        if (cells)
            cells->push_back(*first);
        for (int c = 1; c < width; ++c) {
            const std::string_view cell = in.nextOrEmpty();
            if (cells)
                cells->push_back(cell);
        }
    }
}

FileContent parse(std::string_view bytes)
{
    FileContent content;
    LineReader in(bytes);
    // The head is read strictly by position; its marker lines are not looked at.
    for (auto& line : content.head)
        line = in.nextOrEmpty();

    // At most one line a line end, and one record completed at the end of the file.
    content.lines.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), in.lineEnd())) + 1 +
                          kWeaponWidth);
    // The sections, each ended by the marker of the next one; once the file has ended, nothing
    // more is read, so the later sections add nothing.
    std::array<std::size_t, 5> ends{}; // where each section ends in the lines, after a 0
    bool ended = true;
    for (std::size_t section = 0; section < kSections.size(); ++section) {
        ended = ended && readSection(in, kSections[section].width, kSections[section].marker, &content.lines);
        ends[section + 1] = content.lines.size();
    }
    const auto part = [&](std::size_t section) {
        return std::span<const std::string_view>(content.lines)
            .subspan(ends[section], ends[section + 1] - ends[section]);
    };
    content.advantages = part(0);
    content.gear = part(1);
    content.weapons = part(2);
    content.skills = part(3);
    if (!ended)
        return content;
    // Lines after the mode are left for later additions.
    if (in.next() == kAdvancementMarker) {
        auto& a = content.advancement.emplace();
        a.total = advancementPoints(in.next());
        a.used = advancementPoints(in.next());
        a.mode = advancementMode(in.next());
    }
    return content;
}

bool holds(const std::vector<std::string>& list, std::string_view name)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const std::string& e) { return equalsIgnoreCase(e, name); });
}

bool holds(std::span<const std::string_view> list, std::string_view name)
{
    return std::any_of(list.begin(), list.end(),
                       [&](std::string_view e) { return equalsIgnoreCase(e, name); });
}

void appendRecords(Grid& grid, std::span<const std::string_view> cells, int width)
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

    for (const HeadLine& line : kHead) {
        if (line.marker)
            out.line(line.marker);
        else if (line.number)
            out.line(toText((s.*line.number).value()));
        else
            out.line(s.*line.text);
    }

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
    if (!advancementAtStart(s)) {
        out.line(kAdvancementMarker);
        out.line(toText(s.advancementTotal.value()));
        out.line(s.advancementUsed);
        out.line(modeName(s.mode));
    }
    return out.take();
}

void loadCharacterFromBytes(Sheet& s, std::string_view bytes)
{
    const FileContent file = parse(bytes);
    const auto& head = file.head;
    auto number = [](std::string_view line) { return toIntLenient(line, 0); };

    Sheet::Batch batch(s);

    // Priorities and attributes: held to the fields' bounds, each change running its rule.
    // An attribute may stand at 7 while its Exceptional advantage is on the list. The file's
    // advantages come after the attributes, so their bound is lifted first; otherwise a saved 7
    // would come back as 6.
    const auto attributes = s.attributes();
    for (std::size_t line = 0; line < kHeadLines; ++line) {
        const HeadLine& field = kHead[line];
        if (!field.number)
            continue;
        IntField& f = s.*field.number;
        const auto attribute = std::find(attributes.begin(), attributes.end(), &f);
        if (attribute != attributes.end()) {
            const char* exceptional =
                kExceptionalAdvantages[static_cast<std::size_t>(attribute - attributes.begin())];
            if (f.upper() < 7 && (holds(s.advantages, exceptional) || holds(file.advantages, exceptional)))
                f.setUpper(7);
        }
        f.set(number(head[line]));
    }
    // The text lines in file order.
    for (std::size_t line = 0; line < kHeadLines; ++line) {
        const HeadLine& field = kHead[line];
        if (!field.text || !field.read)
            continue;
        if (field.text == &Sheet::startingCash)
            s.setStartingCash(std::string(head[line]));
        else
            (s.*field.text).assign(head[line]);
    }
    // The remainders agree with the loaded totals, whatever the sheet held before.
    s.recalculateTotals();
    // The advancement values the file holds well formed; the points left follow them.
    if (const auto& a = file.advancement) {
        if (a->total)
            s.advancementTotal.set(*a->total);
        if (a->used)
            s.setAdvancementUsed(toText(*a->used));
        if (a->mode)
            s.setMode(*a->mode);
        s.advancementPointsChanged();
    }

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
    // Only the head is read.
    LineReader in(bytes);
    for (std::size_t line = 0; line < kHeadLines; ++line)
        if (const std::string_view text = in.nextOrEmpty(); kHead[line].marker && text != kHead[line].marker)
            return false;
    return true;
}

bool characterFileCutShort(std::string_view bytes)
{
    if (!looksLikeCharacterFile(bytes))
        return false;
    // The sections as loadCharacterFromBytes reads them, record by record, keeping nothing.
    LineReader in(bytes);
    for (std::size_t line = 0; line < kHeadLines; ++line)
        in.next();
    for (const Section& section : kSections)
        if (!readSection(in, section.width, section.marker, nullptr))
            return true;
    const auto after = in.next();
    if (after == kAdvancementMarker) {
        in.next();
        in.next();
        return !advancementMode(in.next());
    }
    // The file ends in a line that begins the marker's word.
    return after && in.atEnd() && !after->empty() && kAdvancementMarker.starts_with(*after);
}

bool writeCharacterFile(const Sheet& sheet, const std::string& fileName, FileSystem& fs)
{
    if (fileName.empty())
        return false;
    writeFileSafely(fs, fileName, saveCharacterToBytes(sheet));
    return true;
}

std::string tooLargeCharacterMessage(const std::string& path, std::uintmax_t size)
{
    return "The character file " + path + " holds " + std::to_string(size) +
           " bytes, more than a character file may hold (" + std::to_string(kMaxCharacterBytes >> 20) +
           " MiB)";
}

std::string readCharacterBytes(FileSystem& fs, const std::string& path)
{
    FileSystem::ReadResult read;
    try {
        read = fs.readFileKeepingPart(path, kMaxCharacterBytes);
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("reading \"" + path + "\"");
    }
    if (read.error == EFBIG)
        throw FileError(tooLargeCharacterMessage(path, read.size));
    if (read.error != 0)
        throw FileError::fromErrno(read.error);
    return std::move(read.bytes);
}

bool readCharacterFile(Sheet& sheet, const std::string& fileName, FileSystem& fs)
{
    if (fileName.empty())
        return false;
    const std::string bytes = readCharacterBytes(fs, fileName);
    loadCharacterFromBytes(sheet, bytes);
    return true;
}

} // namespace folio
