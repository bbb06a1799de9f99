// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The classroom material as the generator makes it: the example files, each
// edition laid out with its figures and paginated, and the accessible page.
// The book's text is ManualBook.h's, its layout ManualLayout.h's.

#include "Manual.h"

#include "ManualBook.h"
#include "ManualFigures.h"
#include "ManualLayout.h"
#include "ManualPage.h"
#include "ManualReadBack.h"

#include "CircuitBody.h"
#include "ProductVersion.h"
#include "UArquivo.h"

#include <QDir>
#include <QFile>
#include <QTextDocument>

#include <stdexcept>

namespace ombrix::manual {

namespace {

// The pages of the student's edition the exercises fill: from their heading
// to the page before the next section's.
void AddExercisePages(QTextDocument& student, QMap<QString, int>& pages)
{
    const QString heading = QStringLiteral("%1. ").arg(kLabSection + 2);
    const QStringList outline = Outline(student);
    // "31 11. Exercícios"; a level-3 heading's text starts with blanks.
    const auto text = [](const QString& entry) { return entry.mid(entry.indexOf(u' ') + 1); };
    const auto page = [](const QString& entry) { return entry.section(u' ', 0, 0).toInt(); };
    for (qsizetype k = 0; k < outline.size(); ++k) {
        if (!text(outline[k]).startsWith(heading))
            continue;
        pages.insert(Book::kExercisesFirstPage, page(outline[k]));
        int last = PageCount(student);
        for (qsizetype next = k + 1; next < outline.size(); ++next) {
            if (!text(outline[next]).startsWith(u' ')) {
                last = page(outline[next]) - 1;
                break;
            }
        }
        pages.insert(Book::kExercisesLastPage, last);
        return;
    }
    throw std::runtime_error("the student's edition has no exercises' heading");
}

} // namespace

QString Title(Edition edition)
{
    const QString product = QStringLiteral("Ombrix ") + QString::fromUtf16(product::kVersion);
    return product + (edition == Edition::Teacher ? QStringLiteral(" – Manual do professor")
                                                  : QStringLiteral(" – Manual do usuário"));
}

QString RunningHeader(Edition edition)
{
    return edition == Edition::Teacher ? QStringLiteral("Edição do professor: não distribuir aos alunos") : QString();
}

bool WriteExampleFiles(const QString& folder, QDate date, std::span<const ExampleCircuit> examples)
{
    if (!QDir().mkpath(folder))
        return false;
    const std::string dateText = date.toString(QStringLiteral("dd/MM/yyyy")).toStdString();
    bool ok = true;
    for (const ExampleCircuit& e : examples) {
        try {
            SaveCircuitFile(e.params, QFile::encodeName(QDir(folder).filePath(ExampleFileName(e))).toStdString(), dateText);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    return ok;
}

QString AccessibleManual(const QString& examplesFolder, const QDateTime& stamp,
                         std::span<const ExampleCircuit> examples)
{
    // The laid-out student's edition draws the figures: the same pictures
    // as its PDF.
    const std::unique_ptr<QTextDocument> doc = BuildManual(examplesFolder, Edition::Student, stamp, examples);
    return AccessiblePage(examples, examplesFolder, *doc);
}

std::unique_ptr<QTextDocument> BuildManual(const QString& examplesFolder, Edition edition,
                                           const QDateTime& stamp, std::span<const ExampleCircuit> examples)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultStyleSheet(QString::fromUtf8(kBookStyle));
    // The student's edition shows the window before the simulation is
    // switched on: its displays would answer the first roteiro.
    PrepareDocument(*doc, examplesFolder, ExampleNamed(examples, "inversor").params, stamp,
                    edition == Edition::Teacher);
    // The teacher's edition says on which of the student's pages each
    // roteiro is, so that a teacher can name it in class.
    QMap<QString, int> studentPages;
    if (edition == Edition::Teacher) {
        const std::unique_ptr<QTextDocument> student = BuildManual(examplesFolder, Edition::Student, stamp, examples);
        studentPages = SheetPages(*student);
        AddExercisePages(*student, studentPages);
    }
    const QString source = Book(edition, examples, examplesFolder, Paper(), studentPages).html();
    doc->setHtml(source);
    // (for the PDF's check that every heading and paragraph reached it)
    KeepSource(*doc, source);
    InsertFigures(*doc);
    Paginate(*doc);
    if (edition == Edition::Student) {
        StartSheetsOnAFront(*doc);
        Paginate(*doc);
    }
    return doc;
}

} // namespace ombrix::manual
