// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The stamped file on POSIX systems: modes, links, resource limits, full and
// read-only file systems.

#include "StampedFileFixture.h"
#include "UArquivo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrix;
using namespace ombrix::testing_support;

TEST_F(StampedFileTest, ReplacingKeepsModeAndWritesThroughLinks)
{
    const std::string real = path("real.obx1");
    write(real, "old");
    ::chmod(real.c_str(), 0640);
    const std::string link = path("link.obx1");
    ASSERT_EQ(::symlink("real.obx1", link.c_str()), 0);

    SaveStampedText("OMBRIX", "1.0", "9\r\n", link, kDate);

    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(LoadStampedText(real), "9\r\n\r\n");
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"link.obx1", "real.obx1"}));
}

namespace {

// Child exit codes besides the error code it caught.
constexpr int kNoError = 250, kBytesChanged = 251, kTempLeft = 252, kSetupFailed = 253,
              kOtherError = 254;

// Runs a save in a child process (so limits and mounts stay there) and
// returns its exit status: the error code raised, or one of the k... codes.
int saveInChild(const std::function<bool()>& setup, const std::string& folder,
                const std::string& target, const std::string& previous)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!setup())
            ::_exit(kSetupFailed);
        int status = kNoError;
        try {
            SaveStampedText("OMBRIX", "1.0", std::string(4096, '7'), target, kDate);
        } catch (const EInOutError& e) {
            status = e.ErrorCode();
        } catch (...) {
            status = kOtherError;
        }
        std::ifstream in(target, std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(in), {}) != previous)
            ::_exit(kBytesChanged);
        int count = 0;
        for (const auto& e : fs::directory_iterator(folder)) {
            (void)e;
            ++count;
        }
        if (count != 1)
            ::_exit(kTempLeft);
        ::_exit(status);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool writeProcFile(const char* name, const std::string& text)
{
    const int fd = ::open(name, O_WRONLY);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

// A user namespace in which this user is root, with a mount namespace of its
// own (what `unshare -Urm` makes): mounting there needs no privilege.
bool enterUserNamespace()
{
    const std::string uid = std::to_string(::geteuid()), gid = std::to_string(::getegid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + gid + " 1");
}

// A tmpfs over the folder, seen by this process alone: root makes a mount
// namespace directly, anyone else inside a user namespace.
bool privateTmpfs(const std::string& where, const char* options)
{
    return (::unshare(CLONE_NEWNS) == 0 || enterUserNamespace()) &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", where.c_str(), "tmpfs", 0, options) == 0;
}

} // namespace

TEST_F(StampedFileTest, FileSizeLimitReadsAsDiskFull)
{
    const std::string folder = path("box");
    fs::create_directory(folder);
    const std::string target = folder + "/c.obx1";
    write(target, "previous");
    const int status = saveInChild(
        [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{100, 100};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        folder, target, "previous");
    EXPECT_EQ(status, 112);
    EXPECT_EQ(IoErrorMessage(112), "I/O error 112");
}

TEST_F(StampedFileTest, FullDiskAndReadOnlyFolder)
{
    const std::string folder = path("mnt");
    fs::create_directory(folder);
    const std::string target = folder + "/c.obx1";

    int status = saveInChild(
        [&] {
            if (!privateTmpfs(folder, "size=8k"))
                return false;
            write(target, "previous");
            return true;
        },
        folder, target, "previous");
    if (status == kSetupFailed)
        GTEST_SKIP() << "cannot mount a private tmpfs here: neither a mount namespace nor a "
                        "user namespace with its own mount namespace is allowed";
    EXPECT_EQ(status, 112) << "full disk";

    status = saveInChild(
        [&] {
            if (!privateTmpfs(folder, "size=64k"))
                return false;
            write(target, "previous");
            return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        },
        folder, target, "previous");
    EXPECT_EQ(status, 5) << "read-only folder";
}
