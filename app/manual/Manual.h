// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The classroom material made at build time: the example circuit files and
// the manual Ombrix.pdf. Every figure in the manual is computed by the
// circuit model, and its pictures are drawn by the program itself.

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QTextDocument;

namespace ombrix::manual {

// Writes one circuit file per example into folder, through the program's own
// circuit-file save, dated date in day/month/year form. Returns false when a
// file cannot be written.
bool WriteExampleFiles(const QString& folder, QDate date);

// The manual as a paginated document, A4, with its figures. The main
// window's picture shows the inversor example opened from examplesFolder
// through the Open command and switched on.
std::unique_ptr<QTextDocument> BuildManual(const QString& examplesFolder);

// Words of the laid-out document that a line break cuts in two ("realimen-
// taçã" / "o"): there must be none.
QStringList CutWords(QTextDocument& doc);

// Headings whose section only starts on the next page: there must be none.
QStringList HeadingsLeftAlone(QTextDocument& doc);

// Number of pages the laid-out document fills.
int PageCount(QTextDocument& doc);

// Prints the document to a PDF with its title and language.
bool WritePdf(QTextDocument& doc, const QString& path);

} // namespace ombrix::manual
