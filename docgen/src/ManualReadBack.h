// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The PDF read back against its source: every heading and paragraph of an
// edition's text must reach the printed pages, in order. Qt's layout has
// dropped whole sections before without a word; this is the check that
// says so.

#include <QString>
#include <QStringList>

class QTextDocument;

namespace ombrix::manual {

// The source of a laid-out edition (the HTML the book made), as BuildManual
// keeps it with the document.
QString SourceOf(const QTextDocument& doc);
void KeepSource(QTextDocument& doc, const QString& html);

// The text of each heading, paragraph and list item of html, as plain text,
// in order: those inside a table (the boxes, the tables' cells) and the
// figures' places are left out, and so are the empty ones.
QStringList SourceBlocks(const QString& html);

// The blocks that text (a PDF's, read back) does not hold in their order,
// blanks aside; each one's start, for a message.
QStringList LostBlocks(const QStringList& blocks, const QString& text);

// The text of the PDF's pages inside their top and bottom margins (margin,
// in points): the body, without the page's header and number. Throws when
// the PDF cannot be read (pdftotext, of poppler-utils, not there).
QString PdfBodyText(const QString& pdf, double margin);

// The blocks of doc's source that the PDF written from it at pdf lacks.
QStringList TextLost(const QTextDocument& doc, const QString& pdf);

} // namespace ombrix::manual
