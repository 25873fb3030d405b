#pragma once
// Numbers held as decimal text, and the name comparisons of the sheet.
// Sheet text is single-byte Windows-1252.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

// A whole number: an optional sign and decimal digits, within 32 bits.
std::optional<int> parseInt(std::string_view text) noexcept;

// Lenient reading: text that is not a whole number counts as `fallback`.
int toIntLenient(std::string_view text, int fallback = 0) noexcept;

// Strict reading: text that is not a whole number throws ConversionError.
int toIntStrict(std::string_view text);

// Sums and differences of money and points: they stop at the ends of the 64-bit range instead of
// wrapping around.
std::int64_t cappedAdd(std::int64_t a, std::int64_t b) noexcept;
std::int64_t cappedSubtract(std::int64_t a, std::int64_t b) noexcept;

// Plain decimal, with a leading "-" when negative.
std::string toText(std::int64_t value);

// Windows-1252 letter case folding, for lookups that ignore letter case.
unsigned char foldCase(unsigned char c) noexcept;
bool equalsIgnoreCase(std::string_view a, std::string_view b) noexcept;
std::string foldedKey(std::string_view text);

// Windows-1252 text as UTF-8, for the files that leave the program as text. Each byte is one
// character; the five bytes Windows-1252 leaves without a character (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become U+FFFD, the replacement character, so that the reader sees something stood there.
std::string utf8FromCp1252(std::string_view text);

} // namespace folio
