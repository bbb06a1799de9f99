// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SourceDate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <optional>

namespace ombrix::manual {

namespace {

std::optional<qint64> wholeSeconds(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const char c : t)
        if (c < '0' || c > '9')
            return std::nullopt;
    bool ok = false;
    const qint64 seconds = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(seconds) : std::nullopt;
}

std::optional<qint64> lastCommit(const QString& sourceDir)
{
    QProcess git;
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), sourceDir, QStringLiteral("log"), QStringLiteral("-1"),
                                      QStringLiteral("--format=%ct")});
    if (!git.waitForFinished(30000) || git.exitStatus() != QProcess::NormalExit || git.exitCode() != 0)
        return std::nullopt;
    return wholeSeconds(git.readAllStandardOutput());
}

// The last line of the archive's date file that is not a comment: a number
// once git archive has written it, "$Format:%ct$" in a checkout.
std::optional<qint64> archiveDate(const QString& sourceDir)
{
    QFile file(QDir(sourceDir).filePath(QString::fromLatin1(kArchiveDateFile)));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray value;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            value = line;
    return wholeSeconds(value);
}

// The top-level names the .gitignore leaves out of the source (plain names
// only, such as "build/"), which are build output, not source.
QSet<QString> ignoredTopNames(const QDir& top)
{
    QSet<QString> names;
    QFile file(top.filePath(QStringLiteral(".gitignore")));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        line = line.trimmed();
        while (line.startsWith(u'/'))
            line.remove(0, 1);
        while (line.endsWith(u'/'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith(u'#') && !line.contains(u'/') && !line.contains(u'*') &&
            !line.contains(u'?') && !line.contains(u'['))
            names.insert(line);
    }
    return names;
}

// The newest modification time of the files below folder, from newest on,
// leaving out the names in skipped and the build trees below it. Hidden
// entries (.git among them) are not looked at: QDir lists them only when
// asked to.
qint64 newestIn(const QString& folder, qint64 newest, const QSet<QString>& skipped = {})
{
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (skipped.contains(entry.fileName()))
            continue;
        if (entry.isDir()) {
            if (!QDir(entry.filePath()).exists(QStringLiteral("CMakeCache.txt"))) // not a build tree
                newest = newestIn(entry.filePath(), newest);
        } else
            newest = std::max(newest, entry.lastModified().toSecsSinceEpoch());
    }
    return newest;
}

// The newest modification time of the source files, or nothing when there
// are none.
std::optional<qint64> newestSourceFile(const QString& sourceDir)
{
    const qint64 newest = newestIn(sourceDir, -1, ignoredTopNames(QDir(sourceDir)));
    return newest >= 0 ? std::optional<qint64>(newest) : std::nullopt;
}

SourceDate dated(qint64 seconds, const QString& how)
{
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return {when, QStringLiteral("documents dated %1 by %2").arg(when.toString(Qt::ISODate), how)};
}

} // namespace

SourceDate FindSourceDate(const QString& sourceDir, const QByteArray& sourceDateEpoch)
{
    if (const auto epoch = wholeSeconds(sourceDateEpoch))
        return dated(*epoch, QStringLiteral("SOURCE_DATE_EPOCH"));
    const QString noEpoch = sourceDateEpoch.trimmed().isEmpty()
                                ? QStringLiteral("SOURCE_DATE_EPOCH is not set")
                                : QStringLiteral("SOURCE_DATE_EPOCH is not a number of seconds");
    if (const auto commit = lastCommit(sourceDir))
        return dated(*commit, QStringLiteral("the last commit (%1, and git gives it)").arg(noEpoch));
    const QString noGit = QDir(sourceDir).exists(QStringLiteral(".git"))
                              ? QStringLiteral("git cannot read the checkout's history (is git installed?)")
                              : QStringLiteral("the tree is not a git checkout");
    if (const auto archive = archiveDate(sourceDir))
        return dated(*archive, QStringLiteral("the archive's commit date in %1 (%2, and %3)")
                                   .arg(QString::fromLatin1(kArchiveDateFile), noEpoch, noGit));
    if (const auto newest = newestSourceFile(sourceDir))
        return dated(*newest, QStringLiteral("the newest source file's modification time (%1, %2, and %3 "
                                             "holds no archive date)")
                                  .arg(noEpoch, noGit, QString::fromLatin1(kArchiveDateFile)));
    return {QDateTime(), QStringLiteral("no date: %1, %2, and %3 holds no source file")
                             .arg(noEpoch, noGit, QDir::toNativeSeparators(sourceDir))};
}

} // namespace ombrix::manual
