// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The POSIX error numbers in the Windows numbering the messages are chosen by.

#include "ErrnoCodes.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace ombrix;

TEST(IoError, ErrnoTranslatesToWindowsCodes)
{
    const struct {
        int err;
        IoDirection direction;
        bool folderExists;
        int code;
    } cases[] = {
        {ENOENT, IoDirection::Read, true, 2},
        {ENOENT, IoDirection::Write, false, 3},
        {ENOTDIR, IoDirection::Write, true, 3},
        {EMFILE, IoDirection::Read, true, 4},
        {ENFILE, IoDirection::Read, true, 4},
        {EACCES, IoDirection::Write, true, 5},
        {EPERM, IoDirection::Write, true, 5},
        {EROFS, IoDirection::Write, true, 5},
        {EISDIR, IoDirection::Write, true, 5},
        {ENOSPC, IoDirection::Write, true, 112},
        {EDQUOT, IoDirection::Write, true, 112},
        {EFBIG, IoDirection::Write, true, 112},
        {ENAMETOOLONG, IoDirection::Write, true, 206},
        {EIO, IoDirection::Write, true, 29},
        {EIO, IoDirection::Read, true, 30},
        {ETXTBSY, IoDirection::Write, true, 32},
        {ELOOP, IoDirection::Read, true, 1921},
        {EPROTO, IoDirection::Read, true, 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        EXPECT_EQ(WindowsErrorCode(c.err, c.direction, c.folderExists), c.code);
    }
}

TEST(IoError, BrowserWriteFailuresTranslateToWindowsCodes)
{
    const struct {
        const char* exception;
        int code;
    } cases[] = {
        {"NotAllowedError", 5},
        {"SecurityError", 5},
        {"NotFoundError", 3},
        {"NoModificationAllowedError", 32},
        {"QuotaExceededError", 112},
        {"InvalidStateError", 29},
        {"TypeError", 29},
        {"", 29},
        {"notallowederror", 29},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exception);
        EXPECT_EQ(WindowsErrorCodeOfWrite(c.exception), c.code);
    }
}
