// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's pagination and the checks of its layout, on the laid-out
// document. The rules that look for a label in the text ("Resposta:", the
// note for the teacher, the roteiros' section) take its words from the
// phrase table (ManualText.h), where the texts take them too.

#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

class QTextDocument;

namespace ombrix::manual {

// Moves to the next page a heading that would end a page, a paragraph that
// a page break would split leaving one line alone, a table it would cut, a
// note for the teacher it would split and a question it would part from its
// answer.
void Paginate(QTextDocument& doc);

// Words of the laid-out document that a line break cuts in two ("realimen-
// taçã" / "o"): there must be none.
QStringList CutWords(QTextDocument& doc);

// Headings whose section only starts on the next page: there must be none.
QStringList HeadingsLeftAlone(QTextDocument& doc);

// Paragraphs that a page break splits leaving a single line on one of the
// two pages, tables it cuts that would fit on one page, notes for the
// teacher it splits and questions it parts from their answers: there must
// be none.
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

// A heading of level 2 or 3 as laid out.
struct Heading {
    int level; // 2 or 3
    QString text;
    int page;  // from 0
    qreal top; // from the top of its page, in document units
};
std::vector<Heading> Headings(QTextDocument& doc);

// The sections whose sheets a student hands in, the roteiros' and the
// activity's, known by the words the phrase table gives their headings.
class SheetSections {
public:
    SheetSections();
    // The phrase name of the section's kind, "roteiro" or "atividade", or
    // nothing for another section's heading.
    QString kindOf(const QString& heading) const;

private:
    QString labs_;
    QString activity_;
};

} // namespace ombrix::manual
