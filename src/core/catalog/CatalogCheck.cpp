#include "core/catalog/CatalogCheck.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/base/Grid.h"
#include "core/base/Text.h"
#include "core/catalog/Availability.h"
#include "core/catalog/CatalogReader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>

namespace folio {

namespace {

// The byte that ends a catalog file's text (Ctrl-Z).
constexpr char kCatalogEnd = '\x1a';

// How many records the check reads ahead of a line that does not fit, to tell a missing or extra
// line (the records after it fit another reading) from one bad value.
constexpr std::ptrdiff_t kLookAheadRecords = 8;

// How much of a line a message quotes.
constexpr std::size_t kQuotedLength = 40;

// What a field holds, for the check.
enum class FieldType {
    Name,
    Description,
    Cost,  // a whole number
    Code,  // an availability code
    Class, // a skill class
    Skill, // a weapon's skill: a name of the skill catalog
    Text,  // shown as it is (a weapon's damage, ranges, ammunition)
};

struct Field {
    FieldType type;
    const char* label; // as messages name it
};

// The fields of each kind, in record order.
constexpr Field kAdvantageFields[] = {
    {FieldType::Name, "name"}, {FieldType::Description, "description"}, {FieldType::Cost, "cost"}};
constexpr Field kGearFields[] = {{FieldType::Name, "name"},
                                 {FieldType::Cost, "cost"},
                                 {FieldType::Code, "availability code"},
                                 {FieldType::Description, "description"}};
constexpr Field kWeaponFields[] = {
    {FieldType::Name, "name"},         {FieldType::Skill, "skill"},
    {FieldType::Text, "damage"},       {FieldType::Text, "short range"},
    {FieldType::Text, "medium range"}, {FieldType::Text, "long range"},
    {FieldType::Text, "ammunition"},   {FieldType::Code, "availability code"},
    {FieldType::Cost, "cost"},         {FieldType::Description, "description"}};
constexpr Field kSkillFields[] = {
    {FieldType::Name, "name"}, {FieldType::Description, "description"}, {FieldType::Class, "class"}};

static_assert(kAdvantageFields[AdvantageCatalogColumn::Cost].type == FieldType::Cost);
static_assert(kGearFields[GearCatalogColumn::Cost].type == FieldType::Cost);
static_assert(kGearFields[GearCatalogColumn::Availability].type == FieldType::Code);
static_assert(kWeaponFields[WeaponColumn::Skill].type == FieldType::Skill);
static_assert(kWeaponFields[WeaponColumn::Availability].type == FieldType::Code);
static_assert(kWeaponFields[WeaponColumn::Cost].type == FieldType::Cost);
static_assert(kSkillFields[SkillCatalogColumn::Class].type == FieldType::Class);

std::span<const Field> fieldsOf(CatalogKind kind)
{
    switch (kind) {
    case CatalogKind::Advantages: return kAdvantageFields;
    case CatalogKind::Gear: return kGearFields;
    case CatalogKind::Weapons: return kWeaponFields;
    case CatalogKind::Skills: return kSkillFields;
    }
    return {};
}

// The classes, spelled as the roll modifiers compare them (exactly).
constexpr std::string_view kClasses[] = {"Mental", "Social", "Physical", "Athletic"};

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool hasBlank(std::string_view s)
{
    return s.find_first_of(" \t") != std::string_view::npos;
}

bool isNumber(std::string_view s)
{
    return parseInt(s).has_value();
}

bool isCode(std::string_view s)
{
    // Every code is "1/A" (a slash in the middle) or "Custom" long.
    return ((s.size() == 3 && s[1] == '/') || s.size() == 6) && AvailabilityCheck::indexOf(s) >= 0;
}

// The class that `s` is, letter case aside; nothing when it is none.
std::optional<std::string_view> classOf(std::string_view s)
{
    if (s.size() != 6 && s.size() != 8) // "Mental" ... "Physical"
        return std::nullopt;
    for (std::string_view c : kClasses)
        if (equalsIgnoreCase(s, c))
            return c;
    return std::nullopt;
}

// A short word of its own, such as a misspelt code ("2-B") or class ("Mentl"), rather than the
// text of another field.
bool isWord(std::string_view s)
{
    return !s.empty() && s.size() <= 12 && !hasBlank(s) && !isNumber(s);
}

// What a value that stands in a code or class field looks like instead.
const char* lookalike(std::string_view s)
{
    if (isNumber(s))
        return "a number";
    if (isCode(s))
        return "an availability code";
    if (classOf(s))
        return "a skill class";
    return "a name or a description";
}

// A value as a message quotes it: on one line, and not too long.
std::string quoted(std::string_view s)
{
    const std::size_t shown = std::min(s.find('\n'), kQuotedLength);
    if (shown < s.size())
        return "\"" + std::string(s.substr(0, std::min(shown, kQuotedLength - 1))) + "\x85\""; // an ellipsis
    return "\"" + std::string(s) + "\"";
}

std::string counted(std::size_t n, const char* one, const char* many)
{
    return toText(static_cast<std::int64_t>(n)) + " " + (n == 1 ? one : many);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<const char*>& items)
{
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i)
        out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + std::string(items[i]);
    return out;
}

// How well a line fits the field it is read into, for telling where the records went off.
enum class Fit { Neutral, Fits, Misfits };

Fit fitOf(FieldType type, std::string_view s)
{
    switch (type) {
    case FieldType::Cost: return isNumber(s) ? Fit::Fits : Fit::Misfits;
    case FieldType::Code:
        if (isCode(s))
            return Fit::Fits;
        return s.empty() || isWord(s) ? Fit::Neutral : Fit::Misfits;
    case FieldType::Class:
        if (classOf(s))
            return Fit::Fits;
        return s.empty() || isWord(s) ? Fit::Neutral : Fit::Misfits;
    case FieldType::Name:
    case FieldType::Description:
        // A name or description is free text, but hardly ever a number, a code or a class.
        return isNumber(s) || isCode(s) || classOf(s) ? Fit::Misfits : Fit::Neutral;
    case FieldType::Skill:
    case FieldType::Text: return Fit::Neutral;
    }
    return Fit::Neutral;
}

// The fits of the lines of one record.
using Fits = std::array<Fit, std::size(kWeaponFields)>;
static_assert(std::size(kAdvantageFields) <= std::tuple_size_v<Fits> &&
              std::size(kGearFields) <= std::tuple_size_v<Fits> &&
              std::size(kSkillFields) <= std::tuple_size_v<Fits>);

// A line as the reader sees it.
struct Line {
    std::string_view text;
    bool lineFeed = false; // it holds a line feed, which does not end a line
};

// The reader's lines (catalogLines), each marked when it holds a line feed.
std::vector<Line> splitLines(std::string_view text)
{
    std::vector<Line> lines;
    for (std::string_view line : catalogLines(text))
        lines.push_back({line, line.find('\n') != std::string_view::npos});
    return lines;
}

// A character in folded letter case (foldCase), from a table made once.
char folded(char c)
{
    static const auto table = [] {
        std::array<char, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<char>(foldCase(static_cast<unsigned char>(i)));
        return t;
    }();
    return table[static_cast<unsigned char>(c)];
}

// `text` in folded letter case, in `out`.
const std::string& foldedInto(std::string& out, std::string_view text)
{
    out.resize(text.size());
    std::transform(text.begin(), text.end(), out.begin(), folded);
    return out;
}

// Whether the text ends with the end of a line (a carriage return, with the line feed after it).
bool endsLine(std::string_view text)
{
    return text.ends_with('\r') || text.ends_with("\r\n");
}

// The check of one catalog's bytes.
class Check {
public:
    Check(CatalogKind kind, std::string_view bytes, std::string_view file,
          const std::vector<std::string>* skillNames)
        : kind_(kind), fields_(fieldsOf(kind)), size_(static_cast<std::ptrdiff_t>(fields_.size())),
          file_(file)
    {
        if (skillNames && !skillNames->empty()) {
            skills_.emplace();
            for (const std::string& name : *skillNames)
                skills_->insert(foldedKey(name));
        }
        run(bytes);
        const auto byLine = [](const CatalogFinding& a, const CatalogFinding& b) { return a.line < b.line; };
        if (!std::is_sorted(findings_.begin(), findings_.end(), byLine))
            std::stable_sort(findings_.begin(), findings_.end(), byLine);
    }

    std::vector<CatalogFinding>& findings() { return findings_; }
    const std::vector<std::string_view>& names() const { return names_; }

private:
    // A name already read, and the record a lookup by it finds.
    struct Seen {
        std::ptrdiff_t line;
        std::string_view name;
        std::ptrdiff_t found;
        std::string_view foundName;
    };
    struct Tally {
        int fits = 0, misfits = 0;
        int score() const { return fits - 2 * misfits; }
    };

    void run(std::string_view bytes);
    bool checkLineEnds(std::string_view text);
    void checkLineFeeds();
    void checkCtrlZ(std::string_view text, std::string_view after);
    std::optional<std::ptrdiff_t> readAnew(std::ptrdiff_t start, std::ptrdiff_t misfit);
    void checkRecord(std::ptrdiff_t start, const Fits& fits);
    void checkName(std::ptrdiff_t line);
    // `fit`: how the line fits the field (fitOf).
    void checkValue(std::ptrdiff_t line, const Field& field, Fit fit);
    void checkLength(std::ptrdiff_t line, const Field& field);

    // `line`: 0-based; -1 for the whole file.
    void add(std::ptrdiff_t line, FindingSeverity severity, std::string message)
    {
        CatalogFinding f{kind_, std::string(file_), static_cast<int>(line + 1),
                         0,     severity,           std::move(message)};
        f.record = line < 0 ? 0 : static_cast<int>(line / size_ + 1);
        findings_.push_back(std::move(f));
    }

    // The field that line `i` is read into when a record starts at line `start`.
    std::ptrdiff_t fieldAt(std::ptrdiff_t i, std::ptrdiff_t start) const
    {
        return ((i - start) % size_ + size_) % size_;
    }
    // How line `i` fits the field `field`.
    Fit fitIn(std::ptrdiff_t i, std::ptrdiff_t field) const
    {
        const Line& line = lines_[static_cast<std::size_t>(i)];
        return line.lineFeed ? Fit::Neutral : fitOf(fields_[static_cast<std::size_t>(field)].type, line.text);
    }
    // How line `i` fits the field it is read into when a record starts at line `start`.
    Fit fitAt(std::ptrdiff_t i, std::ptrdiff_t start) const { return fitIn(i, fieldAt(i, start)); }
    Tally tally(std::ptrdiff_t start, std::ptrdiff_t from, std::ptrdiff_t to) const
    {
        Tally t;
        for (std::ptrdiff_t i = from; i < to; ++i) {
            const Fit fit = fitAt(i, start);
            t.fits += fit == Fit::Fits;
            t.misfits += fit == Fit::Misfits;
        }
        return t;
    }
    const Line& line(std::ptrdiff_t i) const { return lines_[static_cast<std::size_t>(i)]; }
    std::ptrdiff_t lineCount() const { return static_cast<std::ptrdiff_t>(lines_.size()); }

    CatalogKind kind_;
    std::span<const Field> fields_;
    std::ptrdiff_t size_; // lines per record
    std::string_view file_;
    std::optional<std::unordered_set<std::string>> skills_; // folded names of the skill catalog
    std::string key_;                                       // a skill looked up, folded
    std::vector<Line> lines_;
    std::ptrdiff_t bound_ = 0;  // the line where the records were last found to go off
    bool stoppedEarly_ = false; // a Ctrl-Z ends the text before what follows it (reported)
    std::string folded_;        // the names in folded letter case, one after the other (never reallocated)
    std::unordered_map<std::string_view, Seen> seen_; // by folded name
    std::vector<std::string_view> names_;
    std::vector<CatalogFinding> findings_;
};

void Check::run(std::string_view bytes)
{
    const std::size_t end = bytes.find(kCatalogEnd);
    const std::string_view text = bytes.substr(0, end);
    lines_ = splitLines(text);
    if (!checkLineEnds(text)) {
        lines_.clear();
        return;
    }
    folded_.reserve(text.size());
    seen_.reserve(lines_.size() / static_cast<std::size_t>(size_) + 1);
    if (end != std::string_view::npos)
        checkCtrlZ(text, bytes.substr(end + 1));

    checkLineFeeds();

    std::ptrdiff_t start = 0;
    while (start < lineCount()) {
        const std::ptrdiff_t recordEnd = std::min(start + size_, lineCount());
        Fits fits{};
        std::ptrdiff_t misfit = recordEnd;
        for (std::ptrdiff_t i = start; i < recordEnd; ++i) {
            fits[static_cast<std::size_t>(i - start)] = fitIn(i, i - start);
            if (fits[static_cast<std::size_t>(i - start)] == Fit::Misfits && misfit == recordEnd)
                misfit = i;
        }
        if (misfit < recordEnd) {
            if (const auto next = readAnew(start, misfit)) {
                start = *next;
                continue;
            }
        }
        checkRecord(start, fits);
        start += size_;
    }
}

// Line feeds without carriage returns in most of the file: the lines are not seen at all, and the
// file is not checked further. Returns whether the check goes on.
bool Check::checkLineEnds(std::string_view text)
{
    // Every line but the last ends at a carriage return; the line feeds that end no line are those
    // the lines hold.
    const std::size_t returns = lines_.size() - (lines_.empty() || endsLine(text) ? 0 : 1);
    std::size_t feeds = 0;
    for (const Line& line : lines_)
        if (line.lineFeed)
            feeds += static_cast<std::size_t>(std::count(line.text.begin(), line.text.end(), '\n'));
    if (feeds <= returns)
        return true;
    add(-1, FindingSeverity::Error,
        std::string(returns == 0 ? "the lines end with a line feed alone, without a carriage return: the "
                                   "program reads the whole file as one record"
                                 : "most lines end with a line feed alone, without a carriage return: "
                                   "the program does not see where they end") +
            "; save the file with Windows line ends (CR LF)");
    return false;
}

// Line feeds within lines, in a file whose lines end with carriage returns.
void Check::checkLineFeeds()
{
    for (std::ptrdiff_t i = 0; i < lineCount(); ++i) {
        if (!line(i).lineFeed)
            continue;
        const std::string_view t = line(i).text;
        if (i + 1 == lineCount() && t.find('\n') + 1 == t.size())
            add(i, FindingSeverity::Warning,
                "the last line ends with a line feed without a carriage return, which the program "
                "keeps as part of the line; end it with CR LF or with nothing");
        else
            add(i, FindingSeverity::Error,
                "a line feed without a carriage return stands in this line: the program does not end "
                "the line there, so two lines become one; save the file with Windows line ends (CR LF)");
    }
}

void Check::checkCtrlZ(std::string_view text, std::string_view after)
{
    if (after.find_first_not_of(std::string_view("\r\n\x1a \t")) == std::string_view::npos)
        return; // only line ends and blanks follow: nothing is lost
    // The Ctrl-Z stands at the start of a line of its own when the text before it ends a line.
    const std::ptrdiff_t at = text.empty() || endsLine(text) ? lineCount() : lineCount() - 1;
    stoppedEarly_ = true;
    add(at, FindingSeverity::Error,
        "the program stops reading at a Ctrl-Z character here, so what follows it (" +
            counted(splitLines(after).size(), "line", "lines") + ") is not read");
}

// At `misfit`, a line that does not fit the record that starts at `start`: when the records from
// there on fit a reading some lines earlier or later better, reports the missing or extra lines
// once and returns where the next whole record of the new reading starts. The record at the
// place is not checked further.
std::optional<std::ptrdiff_t> Check::readAnew(std::ptrdiff_t start, std::ptrdiff_t misfit)
{
    const std::ptrdiff_t to = std::min(lineCount(), misfit + kLookAheadRecords * size_);
    const Tally now = tally(start, misfit, to);
    std::ptrdiff_t shift = 0; // records start this many lines later (modulo the record length)
    Tally best;
    for (std::ptrdiff_t d = 1; d < size_; ++d) {
        const Tally t = tally(start + d, misfit, to);
        if (t.fits > 0 && t.misfits < now.misfits && t.score() > now.score() &&
            (shift == 0 || t.score() > best.score())) {
            shift = d;
            best = t;
        }
    }
    if (shift == 0)
        return std::nullopt;
    const std::ptrdiff_t next = start + shift; // a record start of the new reading

    // The place: after the last line before `misfit` that does not fit the new reading.
    const std::ptrdiff_t low = std::max(bound_, misfit - 2 * size_);
    std::ptrdiff_t unfit = low - 1;
    for (std::ptrdiff_t i = misfit - 1; i >= low; --i) {
        if (fitAt(i, next) == Fit::Misfits) {
            unfit = i;
            break;
        }
    }
    bound_ = misfit;

    // A line feed in a line of the place is the cause, and is reported already.
    bool lineFeed = false;
    for (std::ptrdiff_t i = std::max<std::ptrdiff_t>(unfit, 0); i <= misfit; ++i)
        lineFeed = lineFeed || line(i).lineFeed;
    if (!lineFeed) {
        const bool extra = shift < size_ - shift;
        const auto lines = static_cast<std::size_t>(extra ? shift : size_ - shift);
        const std::string off = ": the records after it are read " +
                                (lines == 1 ? std::string("one line") : counted(lines, "line", "lines")) +
                                " off";
        const std::string last = toText(misfit + 1);
        if (!extra) {
            add(unfit + 1, FindingSeverity::Error,
                (lines == 1 ? std::string("a line seems") : counted(lines, "line", "lines") + " seem") +
                    " to be missing " +
                    (unfit < 0 ? "before line " + last
                               : "between lines " + toText(unfit + 1) + " and " + last) +
                    off);
        } else {
            const std::ptrdiff_t first = std::max(unfit, low);
            std::ptrdiff_t empty = -1, empties = 0;
            for (std::ptrdiff_t i = first; i <= misfit; ++i)
                if (line(i).text.empty()) {
                    empty = i;
                    ++empties;
                }
            if (lines == 1 && empties == 1) {
                add(empty, FindingSeverity::Error,
                    "line " + toText(empty + 1) + " is empty and seems to be a line too many" + off);
            } else {
                const std::string many = lines == 1 ? "a line" : counted(lines, "line", "lines");
                add(first, FindingSeverity::Error,
                    (first == misfit ? "line " + last + " seems to be "
                                     : "lines " + toText(first + 1) + " to " + last + " seem to hold ") +
                        many + " too many" + off);
            }
        }
    }
    return misfit - fieldAt(misfit, next) + size_;
}

void Check::checkRecord(std::ptrdiff_t start, const Fits& fits)
{
    const std::ptrdiff_t end = std::min(start + size_, lineCount());
    if (!line(start).lineFeed) {
        if (line(start).text.empty()) {
            add(start, FindingSeverity::Warning, "the record has no name, so the program drops it");
            return;
        }
        checkName(start);
    }
    for (std::ptrdiff_t i = start + 1; i < end; ++i)
        checkValue(i, fields_[static_cast<std::size_t>(i - start)],
                   fits[static_cast<std::size_t>(i - start)]);
    if (end - start < size_ && !stoppedEarly_) {
        std::vector<const char*> missing;
        for (auto f = static_cast<std::size_t>(end - start); f < fields_.size(); ++f)
            missing.push_back(fields_[f].label);
        add(start, FindingSeverity::Error,
            "the last record, " + quoted(line(start).text) + ", is cut short: it has " +
                counted(static_cast<std::size_t>(end - start), "line", "lines") + " of " + toText(size_) +
                ", so its " + listed(missing) + (missing.size() == 1 ? " is" : " are") + " missing");
    }
}

void Check::checkName(std::ptrdiff_t i)
{
    const std::string_view name = line(i).text;
    names_.push_back(name);
    if (name.find_first_not_of(" \t") == std::string_view::npos) {
        add(i, FindingSeverity::Warning, "the name holds only blanks: the record is kept, and shows no name");
    } else if (isBlank(name.front()) || isBlank(name.back())) {
        add(i, FindingSeverity::Warning,
            "the name " + quoted(name) +
                (isBlank(name.front()) && isBlank(name.back()) ? " begins and ends with a blank"
                 : isBlank(name.front())                       ? " begins with a blank"
                                                               : " ends with a blank") +
                ", which is part of the name");
    }
    checkLength(i, fields_[kCatalogNameColumn]);

    const std::size_t from = folded_.size();
    folded_.resize(from + name.size());
    std::transform(name.begin(), name.end(), folded_.begin() + static_cast<std::ptrdiff_t>(from), folded);
    const auto [it, added] =
        seen_.try_emplace(std::string_view(folded_).substr(from), Seen{i, name, i, name});
    if (added)
        return;
    Seen& seen = it->second;
    // Lookups ignore letter case and take the first match in the table: the sorted tables hold
    // the names in byte order, equal names in file order; the weapon table keeps the file's order.
    if (catalogDescriptor(kind_).sorted && name < seen.foundName) {
        seen.found = i;
        seen.foundName = name;
    }
    add(i, FindingSeverity::Warning,
        "the name " + quoted(name) + " stands on line " + toText(seen.line + 1) + " already" +
            (name == seen.name
                 ? ": lookups by name find only the one on line "
                 : " as " + quoted(seen.name) +
                       ": lookups by name, which ignore letter case, find only the one on line ") +
            toText(seen.found + 1));
}

void Check::checkValue(std::ptrdiff_t i, const Field& field, Fit fit)
{
    // A cost that is a number and a code that is one of the codes are right.
    if (line(i).lineFeed ||
        (fit == Fit::Fits && (field.type == FieldType::Cost || field.type == FieldType::Code)))
        return;
    const std::string_view value = line(i).text;
    switch (field.type) {
    case FieldType::Cost:
        if (value.empty())
            add(i, FindingSeverity::Error, "the cost is empty, not a whole number");
        else if (!isNumber(value)) {
            const auto from = value.find_first_not_of(" \t");
            const auto to = value.find_last_not_of(" \t");
            const bool blanks = from != std::string_view::npos && isNumber(value.substr(from, to - from + 1));
            add(i, FindingSeverity::Error,
                "the cost " + quoted(value) + " is not a whole number" +
                    (blanks ? " (the blanks around it count)" : ""));
        }
        break;
    case FieldType::Code:
        if (value.empty())
            add(i, FindingSeverity::Warning,
                "the availability code is empty: the availability check never checks the item");
        else if (isWord(value))
            add(i, FindingSeverity::Warning,
                "the availability code " + quoted(value) +
                    " is none of the 17 codes (1/A to 4/D and Custom): the availability check never "
                    "checks the item");
        else
            add(i, FindingSeverity::Error,
                "the availability code field holds " + quoted(value) + ", which looks like " +
                    lookalike(value));
        break;
    case FieldType::Class:
        if (const auto c = classOf(value)) {
            if (*c != value)
                add(i, FindingSeverity::Warning,
                    "the class " + quoted(value) + " must be spelled \"" + std::string(*c) +
                        "\": as written it matches none of the four classes");
        } else if (value.empty() || isWord(value)) {
            add(i, FindingSeverity::Warning,
                (value.empty() ? std::string("the class is empty")
                               : "the class " + quoted(value) + " is none") +
                    " of the four classes Mental, Social, Physical and Athletic");
        } else {
            add(i, FindingSeverity::Error,
                "the class field holds " + quoted(value) + ", which looks like " + lookalike(value));
        }
        break;
    case FieldType::Skill:
        if (skills_ && !value.empty() && !skills_->contains(foldedInto(key_, value)))
            add(i, FindingSeverity::Warning,
                "the skill " + quoted(value) + " is not a skill of " +
                    catalogDescriptor(CatalogKind::Skills).fileName);
        checkLength(i, field);
        break;
    case FieldType::Text: checkLength(i, field); break;
    case FieldType::Name:
    case FieldType::Description: break;
    }
}

void Check::checkLength(std::ptrdiff_t i, const Field& field)
{
    const std::size_t length = line(i).text.size();
    if (length > kMaxShownValueLength)
        add(i, FindingSeverity::Warning,
            std::string("the ") + field.label + " is " + toText(static_cast<std::int64_t>(length)) +
                " characters long: the windows show " +
                toText(static_cast<std::int64_t>(kMaxShownValueLength)) + " of them");
}

// The reader's message for a catalog file that cannot be read.
std::string readerFailure(CatalogKind kind)
{
    const CatalogDescriptor& d = catalogDescriptor(kind);
    Grid scratch(d.columns, 2, !d.titles.empty(), kCatalogNameColumn);
    try {
        appendCatalogFile(scratch, kind);
    } catch (const FileError& e) {
        return e.what();
    }
    // The file became readable meanwhile.
    return FileError::about(EIO, d.fileName).what();
}

// The kind's catalog file as the reader reads it; nothing when the reader fails on it.
std::optional<std::string> readCatalog(CatalogKind kind, std::string& path)
{
    const CatalogLocation location = locateCatalogFile(catalogDescriptor(kind).fileName);
    path = location.path.empty() ? catalogDescriptor(kind).fileName : location.path;
    if (location.path.empty())
        return std::nullopt;
    FileSystem::ReadResult read = systemFileSystem().readFileKeepingPart(location.path, kMaxCatalogBytes);
    // The reader takes a read that failed after the Ctrl-Z that ends the text.
    if (read.error != 0 && !(read.failedWhileReading && read.bytes.find(kCatalogEnd) != std::string::npos))
        return std::nullopt;
    return std::move(read.bytes);
}

} // namespace

std::vector<CatalogFinding> checkCatalogBytes(CatalogKind kind, std::string_view bytes,
                                              std::string_view fileName,
                                              const std::vector<std::string>* skillNames)
{
    return std::move(Check(kind, bytes, fileName, skillNames).findings());
}

std::vector<std::string> catalogNames(CatalogKind kind, std::string_view bytes)
{
    const Check check(kind, bytes, {}, nullptr);
    return {check.names().begin(), check.names().end()};
}

std::vector<CatalogFinding> checkCatalogFile(CatalogKind kind)
{
    std::string path;
    const std::optional<std::string> bytes = readCatalog(kind, path);
    if (!bytes)
        return {CatalogFinding{kind, path, 0, 0, FindingSeverity::Error, readerFailure(kind)}};
    std::optional<std::vector<std::string>> skills;
    if (kind == CatalogKind::Weapons) {
        std::string skillPath;
        if (const auto skillBytes = readCatalog(CatalogKind::Skills, skillPath))
            skills = catalogNames(CatalogKind::Skills, *skillBytes);
    }
    return checkCatalogBytes(kind, *bytes, path, skills ? &*skills : nullptr);
}

std::vector<CatalogFinding> checkAllCatalogs()
{
    std::vector<CatalogFinding> all;
    for (const CatalogDescriptor& catalog : kCatalogDescriptors) {
        std::vector<CatalogFinding> findings = checkCatalogFile(catalog.kind);
        all.insert(all.end(), std::make_move_iterator(findings.begin()),
                   std::make_move_iterator(findings.end()));
    }
    return all;
}

std::string findingsCount(const std::vector<CatalogFinding>& findings)
{
    const auto errors =
        static_cast<std::size_t>(std::count_if(findings.begin(), findings.end(), [](const CatalogFinding& f) {
            return f.severity == FindingSeverity::Error;
        }));
    return counted(errors, "error", "errors") + ", " +
           counted(findings.size() - errors, "warning", "warnings");
}

std::string findingsSummary(const std::vector<CatalogFinding>& findings)
{
    if (findings.empty())
        return {};
    std::size_t errors = 0;
    const CatalogFinding* first = nullptr;
    for (const CatalogFinding& f : findings) {
        if (f.severity == FindingSeverity::Error) {
            if (errors++ == 0)
                first = &f;
        }
    }
    if (!first)
        first = &findings.front();
    const std::size_t warnings = findings.size() - errors;
    std::string out = first->file + ": ";
    if (errors)
        out += counted(errors, "error", "errors");
    if (warnings)
        out += (errors ? ", " : "") + counted(warnings, "warning", "warnings");
    out += " \x97 ";
    if (first->line > 0)
        out += "line " + toText(first->line) + ": ";
    return out + first->message;
}

std::string formatFinding(const CatalogFinding& finding)
{
    return finding.file + (finding.line > 0 ? ":" + toText(finding.line) : std::string()) +
           (finding.severity == FindingSeverity::Error ? ": error: " : ": warning: ") + finding.message;
}

} // namespace folio
