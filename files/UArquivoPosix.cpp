// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The stamped text file on POSIX systems: errno codes are translated into
// the Windows numbering the messages are keyed by.

#include "ErrnoCodes.h"
#include "IoError.h"
#include "UArquivoPlatform.h"

#include <cerrno>
#include <climits>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrix {

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool isFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void raise(int err, IoDirection direction, const std::string& path)
{
    throw EInOutError(WindowsErrorCode(err, direction, isFolder(folderOf(path))));
}

// A symbolic link is written through: the file it names is replaced and the
// link stays. Follows a chain of links; gives up on a loop.
std::string resolveLinks(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        std::vector<char> buf(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size() - 1);
        if (n < 0)
            return current;
        std::string target(buf.data(), static_cast<std::size_t>(n));
        if (target.empty() || target.front() != '/')
            target = folderOf(current) + "/" + target;
        current = std::move(target);
    }
    throw EInOutError(WindowsErrorCode(ELOOP, IoDirection::Write));
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// An open temporary file beside the target. Removed again unless committed.
class TempFile {
public:
    explicit TempFile(const std::string& target)
        : name_(folderOf(target) + "/.ombrix-XXXXXX")
    {
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0)
            raise(errno, IoDirection::Write, target);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!committed_)
            ::unlink(name_.c_str());
    }

    int fd() const { return fd_; }
    const std::string& name() const { return name_; }

    // Closes the descriptor, reporting the close's own failure.
    int close()
    {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }
    void commit() { committed_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool committed_ = false;
};

void writeAll(int fd, std::string_view data, const std::string& target)
{
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            raise(errno, IoDirection::Write, target);
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the file is in place; a folder that cannot be synced loses nothing
    (void)::fsync(fd);
    ::close(fd);
}

void writeFileAtomically(const std::string& path, std::string_view data)
{
    const std::string target = resolveLinks(path);

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const mode_t mode = replacing ? (old.st_mode & 07777) : (0666 & ~currentUmask());

    TempFile temp(target);
    writeAll(temp.fd(), data, target);
    if (::fchmod(temp.fd(), mode) != 0)
        raise(errno, IoDirection::Write, target);
    if (replacing)
        (void)::fchown(temp.fd(), old.st_uid, old.st_gid); // kept where we may
    if (::fsync(temp.fd()) != 0 && errno != EINVAL)
        raise(errno, IoDirection::Write, target);
    if (temp.close() != 0)
        raise(errno, IoDirection::Write, target);
    if (::rename(temp.name().c_str(), target.c_str()) != 0)
        raise(errno, IoDirection::Write, target);
    temp.commit();
    syncFolder(folderOf(target));
}

std::string readFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        raise(errno, IoDirection::Read, path);
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            raise(err, IoDirection::Read, path);
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    if (::close(fd) != 0)
        raise(errno, IoDirection::Read, path);
    return bytes;
}

} // namespace

namespace platform {

void WriteFileAtomically(const std::string& path, std::string_view data)
{
    writeFileAtomically(path, data);
}

std::optional<std::string> ReadRegularFile(const std::string& path)
{
    struct stat st {};
    // No file there, or a folder of that name: nothing to read. Anything else
    // that is not a regular file (a pipe, a device) is no circuit either, and
    // reading it could block or never end.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return readFile(path);
}

} // namespace platform
} // namespace ombrix
