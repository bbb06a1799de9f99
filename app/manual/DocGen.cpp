// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Builds the program's documents at build time:
//   ombrix_docgen --examples FOLDER             the example circuit files
//   ombrix_docgen --manual OUT.pdf EXAMPLES     the user's manual, in Portuguese
//   ombrix_docgen --icon SIZE OUT.png           a raster copy of the icon
// The examples are dated by SOURCE_DATE_EPOCH when it is set, so that a
// rebuild gives the same bytes; otherwise by today's date.

#include "Art.h"
#include "Manual.h"

#include <QApplication>
#include <QDateTime>
#include <QTextDocument>

#include <cstdio>
#include <exception>

using namespace ombrix;

namespace {

QDate buildDate()
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    return ok ? QDateTime::fromSecsSinceEpoch(epoch, Qt::UTC).date() : QDate::currentDate();
}

int writeExamples(const QString& folder)
{
    if (manual::WriteExampleFiles(folder, buildDate()))
        return 0;
    std::fprintf(stderr, "ombrix_docgen: cannot write the examples into %s\n", qPrintable(folder));
    return 1;
}

int writeManual(const QString& out, const QString& examples)
{
    const std::unique_ptr<QTextDocument> doc = manual::BuildManual(examples);
    const QStringList cut = manual::CutWords(*doc);
    if (!cut.isEmpty()) {
        std::fprintf(stderr, "ombrix_docgen: the layout cuts these words across lines: %s\n",
                     qPrintable(cut.join(QStringLiteral(", "))));
        return 1;
    }
    const QStringList alone = manual::HeadingsLeftAlone(*doc);
    if (!alone.isEmpty()) {
        std::fprintf(stderr, "ombrix_docgen: these headings end a page: %s\n",
                     qPrintable(alone.join(QStringLiteral(", "))));
        return 1;
    }
    if (!manual::WritePdf(*doc, out)) {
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 3 && args[1] == u"--examples")
            return writeExamples(args[2]);
        if (args.size() == 4 && args[1] == u"--manual")
            return writeManual(args[2], args[3]);
        if (args.size() == 4 && args[1] == u"--icon")
            return writeIcon(args[2].toInt(), args[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrix_docgen: %s\n", e.what());
        return 1;
    }
    std::fputs("usage: ombrix_docgen --examples FOLDER | --manual OUT.pdf EXAMPLES | --icon SIZE OUT.png\n",
               stderr);
    return 2;
}
