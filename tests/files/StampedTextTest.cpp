// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CircuitBody.h"
#include "StampedFileFixture.h"
#include "UArquivo.h"

#include <gtest/gtest.h>

using namespace ombrix;
using namespace ombrix::testing_support;

TEST_F(StampedFileTest, ReaderRules)
{
    const struct {
        const char* what;
        std::string bytes;
        std::string body;
    } cases[] = {
        {"plain file", kStamp + "12\r\n34\r\n", "12\r\n34\r\n"},
        {"no final line end", kStamp + "12\r\n34", "12\r\n34\r\n"},
        {"lone CR ends lines",
         "Kestrovan\rOMBRIX\rVersion 1.0\r24/12/2010\r\r12\r34\r", "12\r\n34\r\n"},
        {"lone LF is ordinary: one line",
         "Kestrovan\nOMBRIX\nVersion 1.0\n24/12/2010\n\n12\n", ""},
        {"Ctrl-Z at the start of line 6", kStamp + "\x1a" "12\r\n34\r\n", ""},
        {"Ctrl-Z inside the third body line", kStamp + "1\r\n2\r\n3\x1a" "4\r\n5\r\n",
         "1\r\n2\r\n3\r\n"},
        {"five lines only", kStamp, ""},
        {"four lines only", "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n24/12/2010\r\n", ""},
        {"empty file", "", ""},
        {"date line may be empty", "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n\r\n\r\n7\r\n", "7\r\n"},
        {"maker word with a blank", "Kestrovan \r\nOMBRIX\r\nVersion 1.0\r\nx\r\n\r\n7\r\n", ""},
        {"maker word in lower case", "kestrovan\r\nOMBRIX\r\nVersion 1.0\r\nx\r\n\r\n7\r\n", ""},
        {"other product", "Kestrovan\r\nOMBRIY\r\nVersion 1.0\r\nx\r\n\r\n7\r\n", ""},
        {"other version", "Kestrovan\r\nOMBRIX\r\nVersion 1.1\r\nx\r\n\r\n7\r\n", ""},
        {"tab for the blank", "Kestrovan\r\nOMBRIX\r\nVersion\t1.0\r\nx\r\n\r\n7\r\n", "7\r\n"},
        {"words after the version", "Kestrovan\r\nOMBRIX\r\nVersion 1.0 beta\r\nx\r\n\r\n7\r\n",
         "7\r\n"},
        {"leading blank", "Kestrovan\r\nOMBRIX\r\n Version 1.0\r\nx\r\n\r\n7\r\n", ""},
        {"two blanks", "Kestrovan\r\nOMBRIX\r\nVersion  1.0\r\nx\r\n\r\n7\r\n", ""},
        {"stray LF inside a body line is dropped", kStamp + "1\n2\r\n", "12\r\n"},
        {"Ctrl-Z after a line end ends the file", kStamp + "1\r\n\x1a\r\n\r\n", "1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = path("case.obx1");
        write(p, c.bytes);
        EXPECT_EQ(LoadStampedText(p), c.body);
    }
}

TEST_F(StampedFileTest, MissingFileOrFolderLoadsEmpty)
{
    EXPECT_EQ(LoadStampedText(path("nothing.obx1")), "");
    fs::create_directory(path("folder.obx1"));
    EXPECT_EQ(LoadStampedText(path("folder.obx1")), "");
    EXPECT_EQ(LoadStampedText(path("no/such/folder.obx1")), "");
}

TEST_F(StampedFileTest, RoundTripAndTheBytesOfANewCircuit)
{
    const std::string p = path("novo.obx1");
    SaveCircuitFile(NewCircuit(), p, kDate);
    EXPECT_EQ(read(p),
              "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n24/12/2010\r\n\r\n"
              "0\r\n0\r\n-10000\r\n10000\r\n1\r\n1\r\n1\r\n1\r\n\r\n");
    EXPECT_EQ(LoadStampedText(p), "0\r\n0\r\n-10000\r\n10000\r\n1\r\n1\r\n1\r\n1\r\n\r\n");

    SaveStampedText("OMBRIX", "1.0", "A\r\nB\r\n", p, kDate);
    EXPECT_EQ(LoadStampedText(p), "A\r\nB\r\n\r\n");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"novo.obx1"});
}

TEST_F(StampedFileTest, FailedSavesKeepThePreviousFileAndLeaveNoTemporary)
{
    const std::string file = path("plain");
    write(file, "previous");
    fs::create_directory(path("target"));
    const struct {
        const char* what;
        std::string target;
        int code;
        const char* message;
    } cases[] = {
        {"missing folder", path("missing/x.obx1"), 3, "Invalid filename"},
        {"path through a regular file", path("plain/x.obx1"), 3, "Invalid filename"},
        {"target is a folder", path("target"), 5, "File access denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SaveStampedText("OMBRIX", "1.0", "1\r\n", c.target, kDate);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.ErrorCode(), c.code);
            EXPECT_STREQ(e.what(), c.message);
        }
        EXPECT_EQ(read(file), "previous");
        EXPECT_EQ(entries(dir_), (std::vector<std::string>{"plain", "target"}));
        EXPECT_TRUE(fs::is_empty(path("target")));
    }
}

TEST(IoError, MessagesByCode)
{
    EXPECT_EQ(IoErrorMessage(2), "File not found");
    EXPECT_EQ(IoErrorMessage(3), "Invalid filename");
    EXPECT_EQ(IoErrorMessage(4), "Too many open files");
    EXPECT_EQ(IoErrorMessage(5), "File access denied");
    EXPECT_EQ(IoErrorMessage(100), "Read beyond end of file");
    EXPECT_EQ(IoErrorMessage(101), "Disk full");
    EXPECT_EQ(IoErrorMessage(106), "Invalid numeric input");
    EXPECT_EQ(IoErrorMessage(32), "I/O error 32");
}


// The one-pass body must give what GetLine gives line by line.
TEST(BodyFromStampedText, MatchesGetLineForEveryLine)
{
    const std::string texts[] = {
        kStamp + "a\r\nb",
        kStamp + "a\r\nb\r\n",
        kStamp + "a\nb\r\n\r\n\r\n",
        kStamp,
        kStamp + "\r\n",
        "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\nx\r\ny",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        std::string expected;
        for (int k = 6; k <= CountLines(text); ++k)
            expected += GetLine(text, k) + "\r\n";
        EXPECT_EQ(BodyFromStampedText(text), expected);
    }
}
