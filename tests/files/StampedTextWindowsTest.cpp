// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The stamped file on Windows: names beyond ASCII, and files that another
// program holds open.

#include "StampedFileFixture.h"
#include "UArquivo.h"

#include <gtest/gtest.h>

#include <functional>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

using namespace ombrix;
using namespace ombrix::testing_support;

namespace {

// A file held open by "another program" for as long as the object lives.
class HeldOpen {
public:
    HeldOpen(const fs::path& file, DWORD access, DWORD share)
        : handle_(CreateFileW(file.wstring().c_str(), access, share, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

std::vector<std::wstring> wideEntries(const fs::path& folder)
{
    std::vector<std::wstring> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().wstring());
    std::sort(names.begin(), names.end());
    return names;
}

int codeOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EInOutError& e) {
        return e.ErrorCode();
    }
    return 0;
}

} // namespace

TEST_F(StampedFileTest, NamesBeyondAsciiAreUtf8)
{
    // "circuito-ação.obx1" in UTF-8, as the window passes it.
    const std::string name = "circuito-a\xc3\xa7\xc3\xa3o.obx1";
    const std::string p = dir_.string() + "\\" + name;
    SaveStampedText("OMBRIX", "1.0", "5\r\n", p, kDate);
    EXPECT_EQ(wideEntries(dir_), std::vector<std::wstring>{L"circuito-a\u00e7\u00e3o.obx1"});
    EXPECT_EQ(LoadStampedText(p), "5\r\n\r\n");

    SaveStampedText("OMBRIX", "1.0", "6\r\n", p, kDate); // replacing under the same name
    EXPECT_EQ(LoadStampedText(p), "6\r\n\r\n");
    EXPECT_EQ(wideEntries(dir_).size(), 1u);
}

TEST_F(StampedFileTest, FileHeldOpenByAnotherProgram)
{
    const std::string p = path("aberto.obx1");
    const std::string previous = kStamp + "1\r\n";
    const struct {
        const char* what;
        DWORD access;
        DWORD share;
        int saveCode; // 0: the save goes through
        int loadCode; // 0: the load goes through
    } cases[] = {
        {"held without sharing", GENERIC_READ | GENERIC_WRITE, 0, 32, 32},
        {"held for writing, shared for reading", GENERIC_WRITE, FILE_SHARE_READ, 32, 32},
        {"held for reading, shared for reading", GENERIC_READ, FILE_SHARE_READ, 32, 0},
        {"held for reading, shared for everything", GENERIC_READ,
         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(p, previous);
        {
            HeldOpen other(p, c.access, c.share);
            ASSERT_TRUE(other.ok());
            EXPECT_EQ(codeOf([&] { (void)LoadStampedText(p); }), c.loadCode);
            EXPECT_EQ(codeOf([&] { SaveStampedText("OMBRIX", "1.0", "2\r\n", p, kDate); }),
                      c.saveCode);
        }
        if (c.saveCode != 0) {
            EXPECT_EQ(read(p), previous) << "the old file stays whole";
            EXPECT_EQ(IoErrorMessage(c.saveCode), "I/O error 32");
        } else {
            EXPECT_EQ(LoadStampedText(p), "2\r\n\r\n");
        }
        EXPECT_EQ(entries(dir_), std::vector<std::string>{"aberto.obx1"}) << "no temporary left";
        fs::remove(p);
    }
}
