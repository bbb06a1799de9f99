// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "IntText.h"
#include "QuotedText.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace ombrix;

namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

const Accepted kAccepted[] = {
    {"0", 0},
    {"123", 123},
    {"+5", 5},
    {"-5", -5},
    {"007", 7},
    {"   42", 42},
    {" -42", -42},
    {"2147483647", INT_MAX},
    {"-2147483648", INT_MIN},
    {"$1F", 31},
    {"x1f", 31},
    {"X1F", 31},
    {"0x1F", 31},
    {"0X1f", 31},
    {" $10", 16},
    {"$FFFFFFFF", -1},
    {"$80000000", INT_MIN},
    {"$7FFFFFFF", INT_MAX},
    {"$0000000000001", 1},
};

const char* const kRefused[] = {
    "", "   ", "12 ", "\t12", "+", "-", "2147483648", "-2147483649",
    "99999999999999999999", "$100000000", "$", "0x", "x", "-$1", "+0x1",
    "1.5", "1,5", "abc", "12a", "+-1", "$G", "1 2", "0x 1",
};

} // namespace

TEST(StrToInt, AcceptsTheIntegerGrammar)
{
    for (const Accepted& c : kAccepted) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StrToInt(c.text), c.value);
        std::int32_t v = 12345;
        EXPECT_TRUE(TryStrToInt(c.text, v));
        EXPECT_EQ(v, c.value);
    }
}

TEST(StrToInt, RefusesEverythingElseWithTheExactMessage)
{
    for (const char* text : kRefused) {
        SCOPED_TRACE(text);
        std::int32_t v = 12345;
        EXPECT_FALSE(TryStrToInt(text, v));
        EXPECT_EQ(v, 12345) << "a failed parse must not store";
        try {
            StrToInt(text);
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(IntToStr, DecimalWithMinusAndNoLeadingZeros)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(-10000), "-10000");
    EXPECT_EQ(IntToStr(1000000000), "1000000000");
    EXPECT_EQ(IntToStr(INT_MIN), "-2147483648");
    for (std::int32_t v : {INT_MIN, -1, 0, 1, 31, INT_MAX})
        EXPECT_EQ(StrToInt(IntToStr(v)), v);
}

TEST(QuotedText, AtMostFortyCharactersAndNeverHalfOfOne)
{
    const std::string forty(kQuotedTextMaxLength, 'a');
    std::string cedillas; // two bytes each
    for (std::size_t i = 0; i < kQuotedTextMaxLength; ++i)
        cedillas += "\xC3\xA7";
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"", ""},
        {"\t12 ", "\t12 "}, // blanks and tabs are quoted as they are
        {forty, forty},
        {forty + "b", forty + "…"},
        {cedillas, cedillas},
        {cedillas + "\xC3\xA7", cedillas + "…"},
        {std::string(39, 'a') + "\xF0\x9F\x94\x8C" + "b", std::string(39, 'a') + "\xF0\x9F\x94\x8C…"},
        // Bytes that are not UTF-8 count one each, stray continuation bytes too.
        {std::string(100, '\xFF'), std::string(40, '\xFF') + "…"},
        {std::string(100, '\x80'), std::string(40, '\x80') + "…"},
        {"\xC3" + std::string(100, '\xA7'), "\xC3" + std::string(40, '\xA7') + "…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 50));
        EXPECT_EQ(QuotedText(c.text), c.quoted);
    }
}

TEST(StrToInt, AHugeTextIsQuotedShortAndReadWhole)
{
    for (const std::size_t size : {std::size_t{1} << 20, std::size_t{10} << 20}) {
        SCOPED_TRACE(size);
        try {
            StrToInt(std::string(size, '7'));
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& e) {
            EXPECT_EQ(std::string(e.what()), "'" + std::string(40, '7') + "…' is not a valid integer value");
        }
        // The whole text is read, not only what the message quotes.
        EXPECT_EQ(StrToInt(std::string(size, ' ') + "12"), 12);
        EXPECT_EQ(StrToInt(std::string(size, '0') + "42"), 42);
        EXPECT_THROW(StrToInt(std::string(size, '0') + "4 2"), EConvertError);
    }
}
