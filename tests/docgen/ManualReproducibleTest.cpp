// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The documents made again byte for byte: the generator run twice, in two
// time zones, from this source tree and from a git archive of it without
// git, each time dated by the source.

#include "ManualTestSupport.h"

#include "SourceDate.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace ombrix;
using namespace ombrix::manualtest;

namespace {

// The example files and the manual as the generator writes them into a new
// folder, one after the other; the generator's output is added to log.
QByteArray generatedFiles(const QStringList& source, const QProcessEnvironment& environment, QString& log)
{
    QTemporaryDir folder;
    EXPECT_TRUE(folder.isValid());
    const QString examples = folder.filePath(QStringLiteral("exemplos"));
    const QString pdf = folder.filePath(QStringLiteral("Ombrix.pdf"));
    for (const QStringList& arguments : {QStringList{QStringLiteral("--examples"), examples},
                                         QStringList{QStringLiteral("--manual"), pdf, examples}}) {
        const ToolRun docgen = RunTool(QStringLiteral(OMBRIX_DOCGEN), source + arguments, environment);
        EXPECT_EQ(docgen.exitCode, 0) << docgen.output.toStdString();
        log += docgen.text();
    }
    QByteArray bytes;
    for (const ExampleCircuit& e : kExampleCircuits) {
        QFile file(QDir(examples).filePath(QString::fromLatin1(e.fileName) + QStringLiteral(".obx1")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << e.fileName;
        bytes += file.readAll();
    }
    QFile manualFile(pdf);
    EXPECT_TRUE(manualFile.open(QIODevice::ReadOnly));
    return bytes + manualFile.readAll();
}

// A git archive of the source tree's last commit, unpacked with no .git,
// and that commit's date; empty when the tree is not a checkout (itself an
// archive) or git is not installed.
QString unpackedArchive(const QTemporaryDir& into, QDateTime& commit)
{
    const QString source = QStringLiteral(OMBRIX_SOURCE_DIR);
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty() || !QDir(source).exists(QStringLiteral(".git")))
        return {};
    const ToolRun log = RunTool(QStringLiteral("git"), {QStringLiteral("-C"), source, QStringLiteral("log"),
                                                    QStringLiteral("-1"), QStringLiteral("--format=%ct")});
    if (log.exitCode != 0)
        return {};
    commit = QDateTime::fromSecsSinceEpoch(log.output.trimmed().toLongLong(), Qt::UTC);
    const QString tar = into.filePath(QStringLiteral("source.tar"));
    const QString tree = into.filePath(QStringLiteral("ombrix"));
    EXPECT_EQ(RunTool(QStringLiteral("git"), {QStringLiteral("-C"), source, QStringLiteral("archive"),
                                          QStringLiteral("--format=tar"), QStringLiteral("-o"), tar,
                                          QStringLiteral("HEAD")}).exitCode, 0);
    QDir().mkpath(tree);
    EXPECT_EQ(RunTool(QStringLiteral("tar"), {QStringLiteral("-xf"), tar, QStringLiteral("-C"), tree}).exitCode, 0);
    EXPECT_FALSE(QDir(tree).exists(QStringLiteral(".git")));
    return tree;
}


// Builds the documents twice, the second time in another time zone (Qt 6.8
// writes the local time into a PDF), and checks that both builds give the
// same bytes, dated date, with a line naming how the date was found.
void expectTwoBuildsDated(const QStringList& source, const QProcessEnvironment& environment, const QDateTime& date,
                          const char* how)
{
    ASSERT_TRUE(date.isValid());
    QString log;
    QProcessEnvironment elsewhere = environment;
    elsewhere.insert(QStringLiteral("TZ"), QStringLiteral("BRT3")); // UTC-3, without the zone files
    const QByteArray first = generatedFiles(source, environment, log);
    const QByteArray second = generatedFiles(source, elsewhere, log);
    EXPECT_TRUE(first == second) << "the second build differs";
    EXPECT_TRUE(first.contains(date.date().toString(QStringLiteral("dd/MM/yyyy")).toLatin1()));
    EXPECT_TRUE(first.contains("/CreationDate (D:" + date.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)"));
    EXPECT_TRUE(log.contains(QString::fromLatin1(how))) << log.toStdString();
}

QProcessEnvironment docgenEnvironment(const char* epoch)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("SOURCE_DATE_EPOCH"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    if (epoch)
        environment.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QString::fromLatin1(epoch));
    return environment;
}

} // namespace

TEST(Manual, TwoBuildsOfOneSourceGiveTheSameFiles)
{
    // Dated by SOURCE_DATE_EPOCH when it is set, by the source tree
    // otherwise (in a checkout, its last commit).
    {
        SCOPED_TRACE("SOURCE_DATE_EPOCH");
        expectTwoBuildsDated({}, docgenEnvironment("946641600"), QDateTime(QDate(1999, 12, 31), QTime(12, 0), Qt::UTC),
                             "by SOURCE_DATE_EPOCH");
    }
    {
        SCOPED_TRACE("this source tree");
        expectTwoBuildsDated({}, docgenEnvironment(nullptr),
                             manual::FindSourceDate(QStringLiteral(OMBRIX_SOURCE_DIR), {}).when, "documents dated");
    }
}

TEST(Manual, DocumentsBuiltFromAGitArchiveWithoutGitAreDatedByItsCommit)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDateTime commit;
    const QString archive = unpackedArchive(folder, commit);
    if (archive.isEmpty())
        GTEST_SKIP() << "the source tree is not a git checkout, or git is not installed";
    QTemporaryDir noTools; // a PATH on which git is not found
    ASSERT_TRUE(noTools.isValid());
    // (only the PDF's reader, which the generator reads its PDF back with)
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    ASSERT_FALSE(reader.isEmpty());
    ASSERT_TRUE(QFile::link(reader, QDir(noTools.path()).filePath(QStringLiteral("pdftotext"))));
    QProcessEnvironment environment = docgenEnvironment(nullptr);
    environment.insert(QStringLiteral("PATH"), noTools.path());
    expectTwoBuildsDated({QStringLiteral("--source"), archive}, environment, commit, "archive's commit date");
}
