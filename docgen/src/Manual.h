// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The classroom material made at build time: the example circuit files and
// the two editions of the manual, Ombrix.pdf (and Ombrix.html) for the
// students and Ombrix-professor.pdf for the teacher. Every figure in the manual is
// computed by the circuit model, and its pictures are drawn by the program
// itself. The checks of the layout are ManualLayout.h's, the PDF
// ManualPdf.h's.

#include "Examples.h"

#include <QDateTime>
#include <QString>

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

// The header on every page of an edition: the teacher's warns that it holds
// the answers.
QString RunningHeader(Edition edition);

} // namespace ombrix::manual
