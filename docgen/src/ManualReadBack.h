// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The PDF read back against its source: every heading, paragraph, list
// item and table cell of an edition's text must reach the printed pages,
// in order. Qt's layout has dropped whole sections before without a word;
// this is the check that says so.

#include <QString>
#include <QStringList>

class QTextDocument;

namespace ombrix::manual {

// The source of a laid-out edition (the HTML the book made), as BuildManual
// keeps it with the document.
QString SourceOf(const QTextDocument& doc);
void KeepSource(QTextDocument& doc, const QString& html);

// The source's text as the read-back checks it, in order: the flow's
// headings, paragraphs and list items, and between them the tables (the
// boxes and the tables' cells, nested ones in the outermost), each cell
// with its own blocks in order (its paragraphs and items, or its whole text
// when it has none), as plain text. The figures' places and the empty ones
// are left out.
struct SourcePart {
    QString block;            // a block of the flow, or, when empty,
    QList<QStringList> cells; // a table's cells
};
QList<SourcePart> SourceParts(const QString& html);

// The flow's blocks of html alone.
QStringList SourceBlocks(const QString& html);

// The blocks that text (a PDF's, read back, its pages parted by form
// feeds) does not hold, blanks and hyphens aside; each one's start, for a
// message. The flow's blocks must come whole and in their order. A table's
// blocks must lie on the pages from the flow's block before the table to
// the flow's block after it, each on text no other block holds, and a
// cell's in their order; the cells may come in any order. pdftotext orders
// a page's text by its own analysis of the layout: a table's cells across
// a row or down a column, a column after the page's last line, and the
// lines of close cells side by side joined, one of each in turn. So a
// table's block may also come in pieces, in order, each as long as it is
// found and none shorter than four characters but the last: the lines of
// its cell.
QStringList LostBlocks(const QList<SourcePart>& parts, const QString& text);

// The text of the PDF's pages inside their top and bottom margins (margin,
// in points): the body, without the page's header and number. Throws when
// the PDF cannot be read (pdftotext, of poppler-utils, not there).
QString PdfBodyText(const QString& pdf, double margin);

// The blocks of doc's source that the PDF written from it at pdf lacks.
QStringList TextLost(const QTextDocument& doc, const QString& pdf);

} // namespace ombrix::manual
