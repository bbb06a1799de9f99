// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The stamped text file on Windows. Paths arrive as UTF-8 and go to the
// system as UTF-16; the error code of a failure is GetLastError() itself.

#include "IoError.h"
#include "UArquivoPlatform.h"

#include <atomic>
#include <climits>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace ombrix {

namespace {

[[noreturn]] void raise(DWORD code)
{
    throw EInOutError(static_cast<int>(code));
}

[[noreturn]] void raiseLastError()
{
    raise(GetLastError());
}

std::wstring widen(const std::string& utf8)
{
    if (utf8.empty())
        return {};
    if (utf8.size() > static_cast<std::size_t>(INT_MAX))
        raise(ERROR_FILENAME_EXCED_RANGE);
    const int size = static_cast<int>(utf8.size());
    const int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size,
                                         nullptr, 0);
    if (wide <= 0)
        raiseLastError();
    std::wstring out(static_cast<std::size_t>(wide), L'\0');
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, out.data(), wide)
        != wide)
        raiseLastError();
    return out;
}

// The folder part of a path, with its trailing separator ("" for a bare
// name, which lives in the current folder).
std::wstring folderPrefix(const std::wstring& path)
{
    const std::size_t cut = path.find_last_of(L"\\/:");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

// Owns a handle; closes it on the way out of a failure.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle()
    {
        if (valid())
            CloseHandle(h_);
    }

    bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return h_; }

    // Closes now, reporting the close's own failure.
    void close()
    {
        const HANDLE h = h_;
        h_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(h))
            raiseLastError();
    }

private:
    HANDLE h_;
};

// A temporary file beside the target, open for writing and shared with no
// one. Removed again unless committed.
class TempFile {
public:
    explicit TempFile(const std::wstring& target)
    {
        static std::atomic<unsigned> counter{0};
        const std::wstring prefix = folderPrefix(target) + L".ombrix-" +
                                    std::to_wstring(GetCurrentProcessId()) + L"-";
        for (;;) {
            name_ = prefix + std::to_wstring(counter.fetch_add(1)) + L".tmp";
            handle_ = CreateFileW(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
            if (handle_ != INVALID_HANDLE_VALUE)
                return;
            if (GetLastError() != ERROR_FILE_EXISTS)
                raiseLastError();
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
        if (!committed_)
            DeleteFileW(name_.c_str());
    }

    HANDLE handle() const { return handle_; }
    const std::wstring& name() const { return name_; }

    void close()
    {
        const HANDLE h = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(h))
            raiseLastError();
    }
    void commit() { committed_ = true; }

private:
    std::wstring name_;
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    bool committed_ = false;
};

void writeAll(HANDLE file, std::string_view data)
{
    constexpr std::size_t kChunk = 1u << 20;
    while (!data.empty()) {
        const DWORD want = static_cast<DWORD>(data.size() < kChunk ? data.size() : kChunk);
        DWORD written = 0;
        if (!WriteFile(file, data.data(), want, &written, nullptr))
            raiseLastError();
        if (written == 0)
            raise(ERROR_WRITE_FAULT);
        data.remove_prefix(written);
    }
}

bool isExistingFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A file that another program holds open without letting others delete it
// cannot be replaced. Finding that out first gives the system's own code
// (32, a sharing violation) before anything is moved; a ReplaceFileW that
// fails half-way may leave a temporary of its own behind (Wine's does).
void checkReplaceable(const std::wstring& target)
{
    Handle probe(CreateFileW(target.c_str(), DELETE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!probe.valid())
        raiseLastError();
    probe.close();
}

} // namespace

namespace platform {

void WriteFileAtomically(const std::string& path, std::string_view data)
{
    const std::wstring target = widen(path);

    TempFile temp(target);
    writeAll(temp.handle(), data);
    if (!FlushFileBuffers(temp.handle()))
        raiseLastError();
    temp.close();

    // ReplaceFileW keeps the old file's attributes, security and creation
    // time; a new name is simply moved into place.
    const bool replacing = isExistingFile(target);
    if (replacing)
        checkReplaceable(target);
    const BOOL moved =
        replacing
            ? ReplaceFileW(target.c_str(), temp.name().c_str(), nullptr,
                           REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)
            : MoveFileExW(temp.name().c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!moved)
        raiseLastError();
    temp.commit();
}

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    const std::wstring name = widen(path);
    if (!isExistingFile(name))
        return std::nullopt;

    Handle file(CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid())
        raiseLastError();
    // A device or a pipe under that name is no circuit, and reading it could
    // block or never end.
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        return std::nullopt;

    std::string bytes;
    char buf[16384];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buf, sizeof buf, &got, nullptr))
            raiseLastError();
        if (got == 0)
            break;
        bytes.append(buf, got);
    }
    file.close();
    return bytes;
}

} // namespace platform
} // namespace ombrix
