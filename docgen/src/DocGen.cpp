// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Builds the program's documents at build time:
//   ombrix_docgen --examples FOLDER                 the example circuit files
//   ombrix_docgen --manual OUT.pdf EXAMPLES         the student's manual, in Portuguese
//   ombrix_docgen --teacher-manual OUT.pdf EXAMPLES the teacher's edition
//   ombrix_docgen --html OUT.html EXAMPLES          the student's manual as one
//                                                   accessible HTML page
//   ombrix_docgen --icon SIZE OUT.png               a raster copy of the icon
//   ombrix_docgen --maskable-icon SIZE OUT.png      the same for a launcher's shape
//   ombrix_docgen --window OUT.png EXAMPLES         the main window as the
//                                                   manual shows it (for the README)
//   ombrix_docgen --source DIR ...                  dates them by that source tree
// Everything is dated by a date the source itself gives (SourceDate.h), never
// by the day of the build, so that two builds of one source give the same
// bytes.

#include "Art.h"
#include "Manual.h"
#include "ManualFigures.h"
#include "ManualLayout.h"
#include "ManualPdf.h"
#include "ManualReadBack.h"
#include "SourceDate.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QHashFunctions>
#include <QImage>
#include <QTextDocument>

#include <cstdio>
#include <exception>
#include <stdexcept>

using namespace ombrix;

namespace {

// The date the documents carry, with a line that says where it came from.
QDateTime buildStamp(const QString& sourceDir)
{
    const manual::SourceDate date = manual::FindSourceDate(sourceDir, qgetenv("SOURCE_DATE_EPOCH"));
    if (!date.when.isValid())
        throw std::runtime_error(date.how.toStdString());
    std::printf("ombrix_docgen: %s\n", qPrintable(date.how));
    std::fflush(stdout);
    return date.when;
}

int writeExamples(const QString& folder, const QDateTime& stamp)
{
    if (manual::WriteExampleFiles(folder, stamp.date()))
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

int writeManual(const QString& out, const QString& examples, manual::Edition edition, const QDateTime& stamp)
{
    const std::unique_ptr<QTextDocument> doc = manual::BuildManual(examples, edition, stamp);
    if (reportIfAny(manual::CutWords(*doc), "the layout cuts these words across lines") ||
        reportIfAny(manual::HeadingsLeftAlone(*doc), "these headings end a page") ||
        reportIfAny(manual::StrandedLines(*doc), "these paragraphs leave one line alone on a page") ||
        reportIfAny(manual::FiguresAfterAGap(*doc), "these figures leave most of the page before them blank") ||
        reportIfAny(manual::LonelyPages(*doc), "these pages hold a line or two and nothing else") ||
        (edition == manual::Edition::Student &&
         reportIfAny(manual::SheetsOnABack(*doc), "these sheets start on the back of a leaf")))
        return 1;
    if (!manual::WritePdf(*doc, out, manual::Title(edition), stamp, manual::RunningHeader(edition))) {
        std::fprintf(stderr, "ombrix_docgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    // Read back, the PDF holds every heading, paragraph and cell of its source, in
    // order; one that lacks any is no manual, and is not left for the next
    // build to take as made.
    if (reportIfAny(manual::TextLost(*doc, out), "these headings, paragraphs and table cells of the text are not in the PDF")) {
        QFile::remove(out);
        return 1;
    }
    std::printf("%s: %d pages\n", qPrintable(out), manual::PageCount(*doc));
    return 0;
}

int writeHtml(const QString& out, const QString& examples, const QDateTime& stamp)
{
    QFile file(out);
    const QByteArray page = manual::AccessibleManual(examples, stamp).toUtf8();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(page) != page.size() || !file.flush()) {
        std::fprintf(stderr, "ombrix_docgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}

int writeIcon(int size, const QString& out, bool maskable)
{
    return size > 0 && (maskable ? MaskableIconImage(size) : IconImage(size)).save(out) ? 0 : 1;
}

int writeWindow(const QString& out, const QString& examples, const QDateTime& stamp)
{
    return manual::WindowPicture(examples, ExampleNamed("inversor").params, stamp).save(out) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // The PDF writer keeps its fonts in a hash: with the seed fixed, it
    // embeds them in the same order on every run.
    QHashSeed::setDeterministicGlobalSeed();
    // Qt 6.8 writes the local time into a PDF (its information and its XMP
    // metadata) in a form whose length depends on the time zone, before the
    // stamp takes its place: the generator runs in UTC, so that the bytes are
    // the same in every zone.
    qputenv("TZ", "UTC");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    // --source DIR first dates the documents by that source tree instead of
    // the one this generator was built from.
    QString sourceDir = QStringLiteral(OMBRIX_SOURCE_DIR);
    if (args.size() >= 3 && args[1] == u"--source") {
        sourceDir = args[2];
        args.remove(1, 2);
    }
    try {
        if (args.size() == 3 && args[1] == u"--examples")
            return writeExamples(args[2], buildStamp(sourceDir));
        if (args.size() == 4 && args[1] == u"--manual")
            return writeManual(args[2], args[3], manual::Edition::Student, buildStamp(sourceDir));
        if (args.size() == 4 && args[1] == u"--teacher-manual")
            return writeManual(args[2], args[3], manual::Edition::Teacher, buildStamp(sourceDir));
        if (args.size() == 4 && args[1] == u"--html")
            return writeHtml(args[2], args[3], buildStamp(sourceDir));
        if (args.size() == 4 && args[1] == u"--window")
            return writeWindow(args[2], args[3], buildStamp(sourceDir));
        if (args.size() == 4 && (args[1] == u"--icon" || args[1] == u"--maskable-icon"))
            return writeIcon(args[2].toInt(), args[3], args[1] == u"--maskable-icon");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ombrix_docgen: %s\n", e.what());
        return 1;
    }
    std::fputs("usage: ombrix_docgen [--source DIR] --examples FOLDER | --manual OUT.pdf EXAMPLES | "
               "--teacher-manual OUT.pdf EXAMPLES | --html OUT.html EXAMPLES | --icon SIZE OUT.png | --maskable-icon SIZE OUT.png | --window OUT.png EXAMPLES\n",
               stderr);
    return 2;
}
