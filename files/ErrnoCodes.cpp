// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ErrnoCodes.h"

#include <cerrno>

namespace ombrix {

namespace {

struct ErrnoRow {
    int err;
    int onRead;
    int onWrite;
};

// errno -> Windows system error code. ENOENT is decided by the caller.
constexpr ErrnoRow kErrnoTable[] = {
    {ENOTDIR, 3, 3},        // ERROR_PATH_NOT_FOUND
    {EMFILE, 4, 4},         // ERROR_TOO_MANY_OPEN_FILES
    {ENFILE, 4, 4},
    {EACCES, 5, 5},         // ERROR_ACCESS_DENIED
    {EPERM, 5, 5},
    {EROFS, 5, 5},
    {EISDIR, 5, 5},
    {EBADF, 6, 6},          // ERROR_INVALID_HANDLE
    {ENOMEM, 8, 8},         // ERROR_NOT_ENOUGH_MEMORY
    {EXDEV, 17, 17},        // ERROR_NOT_SAME_DEVICE
    {ENXIO, 21, 21},        // ERROR_NOT_READY
    {ENODEV, 21, 21},
    {EIO, 30, 29},          // ERROR_READ_FAULT / ERROR_WRITE_FAULT
    {ETXTBSY, 32, 32},      // ERROR_SHARING_VIOLATION
    {EBUSY, 32, 32},
    {EAGAIN, 33, 33},       // ERROR_LOCK_VIOLATION
    {EEXIST, 80, 80},       // ERROR_FILE_EXISTS
    {EINVAL, 87, 87},       // ERROR_INVALID_PARAMETER
    {ENOSPC, 112, 112},     // ERROR_DISK_FULL
    {EDQUOT, 112, 112},
    {EFBIG, 112, 112},
    {ENAMETOOLONG, 206, 206}, // ERROR_FILENAME_EXCED_RANGE
    {ELOOP, 1921, 1921},    // ERROR_CANT_RESOLVE_FILENAME
};

constexpr int kGeneralFailure = 31; // ERROR_GEN_FAILURE

struct ExceptionRow {
    std::string_view name;
    int code;
};

// The browser's exceptions on a write to a chosen file.
constexpr ExceptionRow kWriteExceptions[] = {
    {"NotAllowedError", 5},             // the permission withdrawn: ERROR_ACCESS_DENIED
    {"SecurityError", 5},
    {"NotFoundError", 3},               // its folder gone: ERROR_PATH_NOT_FOUND
    {"NoModificationAllowedError", 32}, // another writer holds it: ERROR_SHARING_VIOLATION
    {"QuotaExceededError", 112},        // ERROR_DISK_FULL
};

constexpr int kWriteFault = 29; // ERROR_WRITE_FAULT, as EIO on a write

} // namespace

int WindowsErrorCode(int err, IoDirection direction, bool folderExists) noexcept
{
    if (err == ENOENT)
        return folderExists ? 2 : 3;
    for (const ErrnoRow& row : kErrnoTable) {
        if (row.err == err)
            return direction == IoDirection::Read ? row.onRead : row.onWrite;
    }
    return kGeneralFailure;
}

int WindowsErrorCodeOfWrite(std::string_view exceptionName) noexcept
{
    for (const ExceptionRow& row : kWriteExceptions) {
        if (row.name == exceptionName)
            return row.code;
    }
    return kWriteFault;
}

} // namespace ombrix
