// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Where the documents' date comes from: the environment, git, an archive's
// date file, or the source files' modification times, in that order, and
// never the day of the build.

#include "SourceDate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ombrix;

namespace {

// Builds small source trees in temporary folders, with a chosen modification time on each file,
// and checks which date FindSourceDate settles on and how it explains the choice. One test varies
// the environment value and the archive's date file with no repository there; the other turns the
// same tree into a git repository and asks before and after its first commit. The candidate dates
// are all different numbers, so the date returned tells which route gave it.
void writeFile(const QString& path, const QByteArray& bytes, qint64 modified)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    ASSERT_TRUE(file.flush()); // before the time is set, or the write would set it again
    ASSERT_TRUE(file.setFileTime(QDateTime::fromSecsSinceEpoch(modified, Qt::UTC), QFileDevice::FileModificationTime));
}

// A source tree whose newest source file is dated 1650000000, beside newer
// files that are not source: an ignored build folder, a build tree, a hidden
// folder.
void makeTree(const QDir& top, const QByteArray& archiveDate)
{
    // Names build/ and scratch/ but not out/, so the ignore rules alone do not account for the
    // folder out being passed over.
    writeFile(top.filePath(QStringLiteral(".gitignore")), "# output\nbuild/\n/scratch/\n", 1600000000);
    writeFile(top.filePath(QStringLiteral("CMakeLists.txt")), "project(x)\n", 1600000000);
    writeFile(top.filePath(QStringLiteral("model/Circuit.cpp")), "//\n", 1650000000);
    // The licence line stands before the date, so the reader has to get past a comment line to
    // find it.
    writeFile(top.filePath(QString::fromLatin1(manual::kArchiveDateFile)),
              "# SPDX-License-Identifier: GPL-3.0-or-later\n" + archiveDate + "\n", 1600000000);
    // These four are newer than 1650000000 and lie in folders to be passed over. If the search
    // took one in, the date found would be 1750000000 or later and the cases that fall back on
    // modification times would fail.
    writeFile(top.filePath(QStringLiteral("build/apt.log")), "", 1750000000);
    writeFile(top.filePath(QStringLiteral("scratch/notes")), "", 1750000000);
    writeFile(top.filePath(QStringLiteral("out/CMakeCache.txt")), "", 1760000000);
    writeFile(top.filePath(QStringLiteral(".cache/x")), "", 1770000000);
}

} // namespace

TEST(SourceDate, EachRouteInTurnWithoutGit)
{
    // The column how is a part of the explanation, not the whole of it. "$Format:%ct$" is the
    // placeholder that git archive replaces with the commit's time in seconds; left as it stands
    // it is no date, so the search goes on to the file times and gives 1650000000.
    const struct {
        const char* what;
        QByteArray epoch;
        QByteArray archiveDate;
        qint64 expected;
        const char* how;
    } cases[] = {
        {"the environment first", "946641600", "1700000000", 946641600, "by SOURCE_DATE_EPOCH"},
        {"then an archive's date", "", "1700000000", 1700000000, "archive's commit date in docgen/source-date"},
        {"a bad environment value is passed over", "12 days", "1700000000", 1700000000, "not a number"},
        {"a checkout's unsubstituted file", "", "$Format:%ct$", 1650000000, "newest source file"},
        {"an emptied file", "", "", 1650000000, "newest source file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        makeTree(QDir(tree.path()), c.archiveDate);
        const manual::SourceDate date = manual::FindSourceDate(tree.path(), c.epoch);
        EXPECT_EQ(date.when, QDateTime::fromSecsSinceEpoch(c.expected, Qt::UTC));
        // Checked apart from the line above, because QDateTime compares instants: a local time for
        // the same instant would be equal.
        EXPECT_EQ(date.when.timeSpec(), Qt::UTC);
        EXPECT_TRUE(date.how.contains(QString::fromLatin1(c.how))) << date.how.toStdString();
        EXPECT_TRUE(date.how.contains(date.when.toString(Qt::ISODate))) << date.how.toStdString();
    }

    // With no environment value, date file or source file, the result is an invalid date with an
    // explanation, not the current time.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const manual::SourceDate none = manual::FindSourceDate(empty.path(), "");
    EXPECT_FALSE(none.when.isValid());
    EXPECT_TRUE(none.how.startsWith(QStringLiteral("no date"))) << none.how.toStdString();
}

TEST(SourceDate, ACheckoutIsDatedByItsLastCommit)
{
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        GTEST_SKIP() << "git is not installed";
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    // The archive's date is later than the commit's 1680000000, so taking the later of the two
    // would give the wrong answer below.
    makeTree(QDir(tree.path()), "1700000000");
    // Runs git inside the tree and tells whether it ended in time with exit code 0. The fixed
    // dates make the commit's time known beforehand, and the name and address let the commit work
    // on a machine where git has no user set up.
    const auto git = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"GIT_AUTHOR_DATE", "GIT_COMMITTER_DATE"})
            environment.insert(QString::fromLatin1(name), QStringLiteral("@1680000000 +0000"));
        for (const char* name : {"GIT_AUTHOR_NAME", "GIT_COMMITTER_NAME"})
            environment.insert(QString::fromLatin1(name), QStringLiteral("Teste"));
        for (const char* name : {"GIT_AUTHOR_EMAIL", "GIT_COMMITTER_EMAIL"})
            environment.insert(QString::fromLatin1(name), QStringLiteral("teste@example.org"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral("git"), QStringList{QStringLiteral("-C"), tree.path()} + arguments);
        return process.waitForFinished(60000) && process.exitCode() == 0;
    };
    ASSERT_TRUE(git({QStringLiteral("init"), QStringLiteral("-q")}));

    // A repository without a commit has no history to give yet.
    EXPECT_EQ(manual::FindSourceDate(tree.path(), "").when, QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));

    ASSERT_TRUE(git({QStringLiteral("add"), QStringLiteral("-A")}));
    ASSERT_TRUE(git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("x")}));
    const manual::SourceDate date = manual::FindSourceDate(tree.path(), "");
    EXPECT_EQ(date.when, QDateTime::fromSecsSinceEpoch(1680000000, Qt::UTC));
    EXPECT_TRUE(date.how.contains(QStringLiteral("last commit"))) << date.how.toStdString();
    // The environment value still goes before the commit.
    EXPECT_EQ(manual::FindSourceDate(tree.path(), "946641600").when, QDateTime::fromSecsSinceEpoch(946641600, Qt::UTC));
}
