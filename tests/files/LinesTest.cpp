// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "UArquivo.h"

#include <gtest/gtest.h>

using namespace ombrix;

TEST(CountLines, CountsCrLfPairsButNotATrailingOne)
{
    const struct {
        std::string text;
        int lines;
    } cases[] = {
        {"", 0},
        {"X", 1},
        {"\r\n", 1},
        {"X\r\nY", 2},
        {"X\r\nY\r\n", 2},
        {"X\r\n\r\n", 2},
        {"A\rB\nC", 1},          // lone CR and LF are ordinary characters
        {"\n\r\n", 1},
        {"\r\n\r\n\r\n", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(CountLines(c.text), c.lines);
    }
}

TEST(GetLine, PicksLineNWithoutCrOrLf)
{
    const struct {
        std::string text;
        int n;
        std::string line;
    } cases[] = {
        {"", 1, ""},
        {"Z", 5, "Z"},   // a one-character text is returned whatever n
        {"\r", 1, "\r"},
        {"A\rB\nC\r\nD", 1, "ABC"},
        {"A\rB\nC\r\nD", 2, "D"},
        {"A\rB\nC\r\nD", 3, ""},
        {"A\r\nB", 0, ""},
        {"A\r\nB", -1, ""},
        {"A\r\nB\r\n", 3, ""},
        {"one\r\n\r\nthree", 2, ""},
        {"one\r\n\r\nthree", 3, "three"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text) + " n=" + std::to_string(c.n));
        EXPECT_EQ(GetLine(c.text, c.n), c.line);
    }
}

TEST(SplitWords, BlanksAndTabsBecomeLineBreaks)
{
    const struct {
        std::string text;
        std::string words;
    } cases[] = {
        {"", ""},
        {"Version 1.0 ", "Version\r\n1.0"},
        {"a  b", "a\r\n\r\nb"},
        {" a", "\r\na"},
        {"Version\t1.0", "Version\r\n1.0"},
        {" ", ""},
        {"a b c", "a\r\nb\r\nc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(SplitWords(c.text), c.words);
    }
}
