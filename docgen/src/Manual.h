// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The classroom material made at build time: the example circuit files and
// the two editions of the manual, Ombrix.pdf (and Ombrix.html) for the
// students and Ombrix-professor.pdf for the teacher. Every figure in the manual is
// computed by the circuit model, and its pictures are drawn by the program
// itself.

#include "Examples.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>

class QTextDocument;

namespace ombrix::manual {

// The student's edition leaves room for the answers; the teacher's gives
// them, with notes for the class.
enum class Edition { Student, Teacher };

// Writes one circuit file per example into folder, through the program's own
// circuit-file save, dated date in day/month/year form. Returns false when a
// file cannot be written.
bool WriteExampleFiles(const QString& folder, QDate date,
                       std::span<const ExampleCircuit> examples = kExampleCircuits);

// The manual as a paginated document, A4, with its figures, from the given
// example table. The main window's picture shows the inversor example opened
// from examplesFolder through the Open command and switched on, with its
// clock at stamp.
std::unique_ptr<QTextDocument> BuildManual(const QString& examplesFolder, Edition edition,
                                           const QDateTime& stamp,
                                           std::span<const ExampleCircuit> examples = kExampleCircuits);

// The student's edition as one HTML page for a screen reader: lang pt-BR,
// real headings, tables with header cells, and each figure a PNG image
// inside the page (a data: address) with a text alternative that says what
// it shows, computed like the rest of the text.
QString AccessibleManual(const QString& examplesFolder, const QDateTime& stamp,
                         std::span<const ExampleCircuit> examples = kExampleCircuits);

// The title the PDF carries.
QString Title(Edition edition);

// Words of the laid-out document that a line break cuts in two ("realimen-
// taçã" / "o"): there must be none.
QStringList CutWords(QTextDocument& doc);

// Headings whose section only starts on the next page: there must be none.
QStringList HeadingsLeftAlone(QTextDocument& doc);

// Paragraphs that a page break splits leaving a single line on one of the
// two pages, tables it cuts that would fit on one page, and notes for the
// teacher it splits: there must be none.
QStringList StrandedLines(QTextDocument& doc);

// Figures that went to the next page and left most of the page before them
// blank: there must be none.
QStringList FiguresAfterAGap(QTextDocument& doc);

// Pages that hold no more than two lines of text, left there by a page
// break after them: there must be none.
QStringList LonelyPages(QTextDocument& doc);

// The student's edition is printed on both sides of a sheet: each roteiro,
// and the activity, must start on the front of a leaf (an odd page) so that
// it is handed in alone. Moves the first one on a page when it is not;
// SheetsOnABack lists those still on the back of a leaf ("9.3 on page 10"):
// there must be none.
void StartSheetsOnAFront(QTextDocument& doc);
QStringList SheetsOnABack(QTextDocument& doc);

// The page, from 1, each roteiro and the activity starts on, by number:
// "9.1" to 7.
QMap<QString, int> SheetPages(QTextDocument& doc);

// Number of pages the laid-out document fills.
int PageCount(QTextDocument& doc);

// The headings of the bookmarks (level 2 and 3) with the page each is on,
// counted from 1: "3 Os campos".
QStringList Outline(QTextDocument& doc);

// Prints the document to a PDF with its title, language, bookmarks and
// dates at stamp, each page numbered at its foot and, when header is not
// empty, headed by it.
bool WritePdf(QTextDocument& doc, const QString& path, const QString& title, const QDateTime& stamp,
              const QString& header = {});

// The header on every page of an edition: the teacher's warns that it holds
// the answers.
QString RunningHeader(Edition edition);

} // namespace ombrix::manual
