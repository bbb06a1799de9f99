// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Builds the program's documents at build time:
//   ombrix_docgen --examples FOLDER                 the example circuit files
//   ombrix_docgen --manual OUT.pdf EXAMPLES         the student's manual, in Portuguese
//   ombrix_docgen --teacher-manual OUT.pdf EXAMPLES the teacher's edition
//   ombrix_docgen --icon SIZE OUT.png               a raster copy of the icon
//   ombrix_docgen --window OUT.png EXAMPLES         the main window as the
//                                                   manual shows it (for the README)
// Everything is dated by SOURCE_DATE_EPOCH when it is set, and otherwise by
// the date of the source tree's last commit, so that two builds of one
// commit give the same bytes.

#include "Art.h"
#include "Manual.h"
#include "ManualFigures.h"

#include <QApplication>
#include <QDateTime>
#include <QHashFunctions>
#include <QImage>
#include <QProcess>
#include <QTextDocument>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace ombrix;

namespace {

QDateTime lastCommit()
{
    QProcess git;
    git.start(QStringLiteral("git"), {QStringLiteral("-C"), QStringLiteral(OMBRIX_SOURCE_DIR), QStringLiteral("log"),
                                      QStringLiteral("-1"), QStringLiteral("--format=%ct")});
    bool ok = false;
    qint64 seconds = 0;
    if (git.waitForFinished(30000) && git.exitStatus() == QProcess::NormalExit && git.exitCode() == 0)
        seconds = git.readAllStandardOutput().trimmed().toLongLong(&ok);
    if (!ok)
        throw std::runtime_error("SOURCE_DATE_EPOCH is not set and the source tree has no git history "
                                 "to date the documents by");
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QDateTime buildStamp()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC) : lastCommit();
}

int writeExamples(const QString& folder)
{
    if (manual::WriteExampleFiles(folder, buildStamp().date()))
        return 0;
    std::fprintf(stderr, "ombrix_docgen: cannot write the examples into %s\n", qPrintable(folder));
    return 1;
}

bool reportIfAny(const QStringList& found, const char* what)
{
    if (found.isEmpty())
        return false;
    std::fprintf(stderr, "ombrix_docgen: %s: %s\n", what, qPrintable(found.join(QStringLiteral(" | "))));
    return true;
}

int writeManual(const QString& out, const QString& examples, manual::Edition edition)
{
    const QDateTime stamp = buildStamp();
    const std::unique_ptr<QTextDocument> doc = manual::BuildManual(examples, edition, stamp);
    if (reportIfAny(manual::CutWords(*doc), "the layout cuts these words across lines") ||
        reportIfAny(manual::HeadingsLeftAlone(*doc), "these headings end a page") ||
        reportIfAny(manual::StrandedLines(*doc), "these paragraphs leave one line alone on a page") ||
        reportIfAny(manual::FiguresAfterAGap(*doc), "these figures leave most of the page before them blank"))
        return 1;
    if (!manual::WritePdf(*doc, out, manual::Title(edition), stamp)) {
        std::fprintf(stderr, "ombrix_docgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("%s: %d pages\n", qPrintable(out), manual::PageCount(*doc));
    return 0;
}

int writeIcon(int size, const QString& out)
{
    return size > 0 && IconImage(size).save(out) ? 0 : 1;
}

int writeWindow(const QString& out, const QString& examples)
{
    return manual::WindowPicture(examples, ExampleNamed("inversor").params, buildStamp()).save(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash: with the seed fixed, it
    // embeds them in the same order on every run.
    QHashSeed::setDeterministicGlobalSeed();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args[1] == u"--examples")
            return writeExamples(args[2]);
        if (args.size() == 4 && args[1] == u"--manual")
            return writeManual(args[2], args[3], manual::Edition::Student);
        if (args.size() == 4 && args[1] == u"--teacher-manual")
            return writeManual(args[2], args[3], manual::Edition::Teacher);
        if (args.size() == 4 && args[1] == u"--window")
            return writeWindow(args[2], args[3]);
        if (args.size() == 4 && args[1] == u"--icon")
            return writeIcon(args[2].toInt(), args[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrix_docgen: %s\n", e.what());
        return 1;
    }
    std::fputs("usage: ombrix_docgen --examples FOLDER | --manual OUT.pdf EXAMPLES | "
               "--teacher-manual OUT.pdf EXAMPLES | --icon SIZE OUT.png | --window OUT.png EXAMPLES\n",
               stderr);
    return 2;
}
