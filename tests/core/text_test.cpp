/*
 * Checks the text helpers and the file error messages of core/base against fixed inputs and
 * results. One table of number texts drives the optional, the defaulting and the throwing reader,
 * so that the three agree on what counts as an integer. The other tests cover writing numbers,
 * comparing without regard to letter case and turning Windows-1252 bytes into UTF-8. The tests
 * share no state, so their order does not matter.
 */
#include "core/base/Errors.h"
#include "core/base/Text.h"

#include <gtest/gtest.h>

using namespace folio;

TEST(Text, LenientAndStrictReadings)
{
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Both limits of a 32-bit int are read and their neighbours one beyond are refused. The lowest
    // value is written as a subtraction because 2147483648 does not fit an int before the minus
    // applies.
    const Case cases[] = {
        {"0", 0},
        {"27", 27},
        {"-3", -3},
        {"+2", 2},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"abc", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"1.5", std::nullopt},
        {"1e3", std::nullopt},
        {"$1A", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseInt(c.text), c.value);
        EXPECT_EQ(toIntLenient(c.text), c.value.value_or(0));
        // A fallback other than 0 tells a refused text from a zero: "abc" gives 1 here, "0" still
        // gives 0.
        EXPECT_EQ(toIntLenient(c.text, 1), c.value.value_or(1));
        if (c.value) {
            EXPECT_EQ(toIntStrict(c.text), *c.value);
        } else {
            try {
                toIntStrict(c.text);
                // Reached when nothing was thrown; without it a text wrongly accepted would pass
                // unnoticed.
                ADD_FAILURE() << "no error";
            } catch (const ConversionError& e) {
                EXPECT_EQ(std::string(e.what()),
                          std::string("'") + c.text + "' is not a valid integer value");
            }
        }
    }
}

TEST(Text, DecimalWriting)
{
    EXPECT_EQ(toText(0), "0");
    EXPECT_EQ(toText(-12), "-12");
    // 2 to the power of 32: cut to 32 bits it would be written as "0".
    EXPECT_EQ(toText(4294967296LL), "4294967296");
}

TEST(Text, LookupsIgnoreLetterCaseIncludingWesternLetters)
{
    EXPECT_TRUE(equalsIgnoreCase("Exceptional Build", "exceptional build"));
    EXPECT_TRUE(equalsIgnoreCase("\xC4rger", "\xE4RGER")); // A/a diaeresis
    EXPECT_TRUE(equalsIgnoreCase("\x8A", "\x9A"));         // S caron
    // The two signs lie 0x20 apart, just as the capital and small letters around them do, so
    // folding the whole range by that distance would make them equal.
    EXPECT_FALSE(equalsIgnoreCase("\xD7", "\xF7"));        // multiplication vs division sign
    EXPECT_FALSE(equalsIgnoreCase("Build", "Builds"));
    EXPECT_EQ(foldedKey("MeD\xC9"), "med\xE9");
}

TEST(Text, WindowsTextBecomesUtf8)
{
    // Some literals are split because a hex escape takes in every hex digit after it: "\xDFe"
    // would be one escape, not sharp s and an e.
    const struct {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {"Kestrel 12/A", "Kestrel 12/A"}, // ASCII stays as it is
        {"Ma\xEFra", "Ma\xC3\xAFra"},     // i diaeresis
        {"Caf\xE9", "Caf\xC3\xA9"},       // e acute
        {"Stra\xDF"
         "e",
         "Stra\xC3\x9F"
         "e"},                                                      // sharp s
        {"300\x80", "300\xE2\x82\xAC"},                             // euro sign
        {"\x85\x93x\x94", "\xE2\x80\xA6\xE2\x80\x9Cx\xE2\x80\x9D"}, // ellipsis and quotes
        {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},                           // S caron, Y diaeresis
        {"\xA0\xFF", "\xC2\xA0\xC3\xBF"},                           // first and last of the upper half
        // The five bytes without a character: the replacement character, one for each.
        {"\x81\x8D\x8F\x90\x9D", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8FromCp1252(c.cp1252), c.utf8) << c.cp1252;
}

TEST(Errors, FileErrorMessages)
{
    EXPECT_STREQ(FileError::fromErrno(ENOENT).what(), "File not found");
    EXPECT_STREQ(FileError::fromErrno(EACCES).what(), "File access denied");
    EXPECT_STREQ(FileError::fromErrno(ENOSPC).what(), "Disk full");
    // An error without a wording of its own shows its number, which is 5 for EIO on Linux.
    EXPECT_STREQ(FileError::fromErrno(EIO).what(), "I/O error 5");
}
