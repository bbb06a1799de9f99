// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CircuitBody.h"
#include "UArquivo.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <filesystem>
#include <csignal>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrix;
namespace fs = std::filesystem;

namespace {

const std::string kStamp = "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n24/12/2010\r\n\r\n";

class StampedFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/ombrix-files-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        SetDateTextSource([] { return std::string("24/12/2010"); });
    }
    void TearDown() override
    {
        SetDateTextSource(nullptr);
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    static void write(const std::string& p, const std::string& bytes)
    {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Names in the folder other than the ones the test made.
    std::vector<std::string> entries(const fs::path& folder) const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

} // namespace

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
    SaveCircuitFile(NewCircuit(), p);
    EXPECT_EQ(read(p),
              "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n24/12/2010\r\n\r\n"
              "0\r\n0\r\n-10000\r\n10000\r\n1\r\n1\r\n1\r\n1\r\n\r\n");
    EXPECT_EQ(LoadStampedText(p), "0\r\n0\r\n-10000\r\n10000\r\n1\r\n1\r\n1\r\n1\r\n\r\n");

    SaveStampedText("OMBRIX", "1.0", "A\r\nB\r\n", p);
    EXPECT_EQ(LoadStampedText(p), "A\r\nB\r\n\r\n");
    EXPECT_EQ(entries(dir_), std::vector<std::string>{"novo.obx1"});
}

TEST_F(StampedFileTest, ReplacingKeepsModeAndWritesThroughLinks)
{
    const std::string real = path("real.obx1");
    write(real, "old");
    ::chmod(real.c_str(), 0640);
    const std::string link = path("link.obx1");
    ASSERT_EQ(::symlink("real.obx1", link.c_str()), 0);

    SaveStampedText("OMBRIX", "1.0", "9\r\n", link);

    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(LoadStampedText(real), "9\r\n\r\n");
    EXPECT_EQ(entries(dir_), (std::vector<std::string>{"link.obx1", "real.obx1"}));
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
            SaveStampedText("OMBRIX", "1.0", "1\r\n", c.target);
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
            SaveStampedText("OMBRIX", "1.0", std::string(4096, '7'), target);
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

TEST(IoError, WindowsCodesAndMessages)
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
