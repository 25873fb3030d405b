/*
 * Turns integers and Windows-1252 text from one form to another, caps 64-bit sums, and words the
 * messages of the error types. parseInt does the reading for both the lenient and the strict
 * conversion, which differ only in what they do when it gives nothing. foldCase likewise sits
 * under both equalsIgnoreCase and foldedKey, so the two agree on which names are the same.
 */
#include "core/base/Text.h"

#include "core/base/Errors.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>

namespace folio {

ConversionError::ConversionError(const std::string& text)
    : std::runtime_error("'" + text + "' is not a valid integer value"), text_(text)
{
}

FileError FileError::fromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: return FileError("File not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileError("File access denied");
    case ENOSPC:
    case EDQUOT: return FileError("Disk full");
    default: return FileError("I/O error " + std::to_string(err));
    }
}

FileError FileError::about(int err, const std::string& path)
{
    return FileError(std::string(fromErrno(err).what()) + ": \"" + path + "\"");
}

OutOfMemory::OutOfMemory(const std::string& doing) : std::runtime_error("Out of memory while " + doing)
{
}

std::optional<int> parseInt(std::string_view text) noexcept
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Empty text and a lone sign end up here.
    if (pos == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // The limit is one above the largest int so that the digits of -2147483648 get through;
        // without the minus sign that value is refused below. Testing after each digit also keeps
        // long input from overflowing `value`.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        return std::nullopt;
    return static_cast<int>(value);
}

int toIntLenient(std::string_view text, int fallback) noexcept
{
    return parseInt(text).value_or(fallback);
}

int toIntStrict(std::string_view text)
{
    if (auto v = parseInt(text))
        return *v;
    throw ConversionError(std::string(text));
}

namespace {

constexpr auto kMaxAmount = std::numeric_limits<std::int64_t>::max();
constexpr auto kMinAmount = std::numeric_limits<std::int64_t>::min();

} // namespace

std::int64_t cappedAdd(std::int64_t a, std::int64_t b) noexcept
{
    // Comparing against the limit less b avoids the overflow itself: with a at the maximum minus 3
    // and b 5, a exceeds the maximum minus 5, so the sum is capped.
    if (b > 0 && a > kMaxAmount - b)
        return kMaxAmount;
    if (b < 0 && a < kMinAmount - b)
        return kMinAmount;
    return a + b;
}

std::int64_t cappedSubtract(std::int64_t a, std::int64_t b) noexcept
{
    // Not written as cappedAdd(a, -b), because negating the smallest b would overflow. For a 0 and
    // that b, the maximum plus b is -1, so the result is capped.
    if (b < 0 && a > kMaxAmount + b)
        return kMaxAmount;
    if (b > 0 && a < kMinAmount + b)
        return kMinAmount;
    return a - b;
}

std::string toText(std::int64_t value)
{
    // The longest value, the minimum, takes 20 characters, so to_chars has room for every value
    // and its error code can be ignored.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

unsigned char foldCase(unsigned char c) noexcept
{
    if (c >= 'A' && c <= 'Z')
        return static_cast<unsigned char>(c + 32);
    // Windows-1252 capitals: A-grave..THORN except the multiplication sign; S/OE/Z caron; Y diaeresis.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return static_cast<unsigned char>(c + 32);
    // The small forms of these four do not lie 32 above their capitals: 0x8A folds 16 up, 0x9F 96
    // up.
    switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
    }
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (foldCase(static_cast<unsigned char>(a[i])) != foldCase(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string foldedKey(std::string_view text)
{
    std::string out(text);
    for (auto& c : out)
        c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
    return out;
}

std::string utf8FromCp1252(std::string_view text)
{
    // Code points of the bytes 0x80 to 0x9F; 0xFFFD for the five without a character.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, // 88-8F
        0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178, // 98-9F
    };
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        // Outside 0x80 to 0x9F a byte's value is already its Unicode code point.
        const char32_t c = b >= 0x80 && b <= 0x9F ? kHigh[b - 0x80] : char32_t{b};
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // Three bytes are enough, since the table holds nothing above 0xFFFD: 0x20AC becomes
            // E2 82 AC.
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace folio
