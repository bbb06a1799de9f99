// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualLayout.h"

#include "ManualText.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <map>

namespace ombrix::manual {

namespace {

// The labels the rules look for at the start of a paragraph, from the
// phrase table.
struct Labels {
    QString note;        // "Nota para o professor:"
    QString answer;      // "Resposta:"
    QString calculation; // "Cálculo esperado:"
    QString shown;       // "O que o programa mostra:"
};

Labels labels()
{
    return {PhraseText(QStringLiteral("rotulo-nota")), PhraseText(QStringLiteral("rotulo-resposta")),
            PhraseText(QStringLiteral("rotulo-calculo")), PhraseText(QStringLiteral("rotulo-mostra"))};
}

qreal pageHeight(QTextDocument& doc)
{
    return doc.pageSize().height();
}

// Whether a heading and the first lines of what follows it fall on two pages.
bool headingLeftAlone(QTextDocument& doc, const QTextBlock& heading)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal page = pageHeight(doc);
    const QRectF head = layout->blockBoundingRect(heading);
    const QRectF next = layout->blockBoundingRect(heading.next());
    // The first lines after it: a block that starts at a page's foot may
    // have had its first line moved on to the next page.
    qreal firstLine = 0;
    if (const QTextLayout* lines = heading.next().layout(); lines != nullptr && lines->lineCount() > 0)
        firstLine = lines->lineAt(0).y() + lines->lineAt(0).height();
    const qreal needed = next.top() + std::max(firstLine, std::min<qreal>(next.height(), 60));
    return int(head.top() / page) != int(needed / page);
}

bool isHeading(const QTextBlock& block)
{
    return block.blockFormat().headingLevel() > 0 && block.next().isValid();
}

bool inTable(const QTextBlock& block)
{
    return QTextCursor(block).currentTable() != nullptr;
}

// Whether a page break splits the paragraph leaving a single line on the
// page before it or on the page after it.
bool strands(QTextDocument& doc, const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() < 2 || inTable(block))
        return false;
    const qreal page = pageHeight(doc);
    const qreal top = doc.documentLayout()->blockBoundingRect(block).top();
    const int first = int((top + layout->lineAt(0).y()) / page);
    int before = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        if (int((top + layout->lineAt(i).y()) / page) == first)
            ++before;
    }
    const int after = layout->lineCount() - before;
    return after > 0 && (before == 1 || after == 1);
}

// Whether the block begins a table that a page break cuts although the table
// would fit on one page.
bool cutTable(QTextDocument& doc, const QTextBlock& block)
{
    const QTextTable* table = QTextCursor(block).currentTable();
    if (table == nullptr || table->firstPosition() != block.position())
        return false;
    const qreal page = pageHeight(doc);
    const QRectF box = doc.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(table));
    return box.height() < 0.8 * page && int(box.top() / page) != int((box.bottom() - 1) / page);
}

// Whether the block is a note for the teacher that a page break splits: a
// note is read, and taken to class, whole.
bool noteSplit(QTextDocument& doc, const QTextBlock& block, const Labels& labels)
{
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() < 2 || !block.text().startsWith(labels.note))
        return false;
    const qreal page = pageHeight(doc);
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    return int(box.top() / page) != int((box.bottom() - 1) / page);
}

bool isRule(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// Whether the block is a question whose answer, or the lines left to write
// it on, or the teacher's note on it, begin or end on another page.
bool questionApart(QTextDocument& doc, const QTextBlock& question, const Labels& labels)
{
    const QTextBlock answer = question.next();
    if (!answer.isValid() || inTable(question) || isRule(question) ||
        !(isRule(answer) || answer.text().startsWith(labels.answer) || answer.text().startsWith(labels.calculation) ||
          answer.text().startsWith(labels.shown)))
        return false;
    QTextBlock last = answer;
    while (last.next().isValid() && isRule(last.next()))
        last = last.next();
    if (last.next().isValid() && last.next().text().startsWith(labels.note))
        last = last.next();
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal page = pageHeight(doc);
    const int first = int(layout->blockBoundingRect(question).top() / page);
    const QRectF end = layout->blockBoundingRect(last);
    return first != int((end.bottom() - 1) / page);
}

bool holdsFigure(const QTextBlock& block)
{
    return block.text().contains(QChar::ObjectReplacementCharacter);
}

// A figure that begins a page while most of the page before it is blank.
bool figureAfterAGap(QTextDocument& doc, const QTextBlock& figure)
{
    if (!holdsFigure(figure) || !figure.previous().isValid())
        return false;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal page = pageHeight(doc);
    const qreal top = layout->blockBoundingRect(figure).top();
    const QRectF before = layout->blockBoundingRect(figure.previous());
    const int figurePage = int(top / page);
    if (int(before.bottom() / page) == figurePage)
        return false;
    const qreal used = before.bottom() - int(before.bottom() / page) * page;
    return used < 0.6 * page;
}

void breakBefore(QTextDocument& doc, const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    // Everything after the break moves: lay the whole document out again
    // before the next block is measured (a layout redone only from the break
    // on has been seen to lose the text that follows).
    doc.markContentsDirty(0, doc.characterCount());
}

template <typename Test>
QStringList blocksWhere(QTextDocument& doc, Test test)
{
    doc.documentLayout()->documentSize(); // lays the whole document out
    QStringList found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (test(doc, block))
            found << block.text().left(60);
    }
    return found;
}

bool wordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// The headings of the sheets a student hands in (the roteiros and the
// activity), each with the heading of its section before it.
struct Sheet {
    QString number; // "9.1"
    int page;       // from 0
    QTextBlock block;
    QTextBlock section;
};

std::vector<Sheet> sheets(QTextDocument& doc)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+\\.\\d+) "));
    const SheetSections kinds;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->documentSize(); // lays the whole document out
    const qreal page = doc.pageSize().height();
    std::vector<Sheet> list;
    QTextBlock section;
    bool sheetSection = false;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level == 2) {
            section = block;
            sheetSection = !kinds.kindOf(section.text()).isEmpty();
        }
        const auto number = numbered.match(block.text());
        if (level != 3 || !sheetSection || !number.hasMatch())
            continue;
        list.push_back({number.captured(1), int(layout->blockBoundingRect(block).top() / page), block, section});
    }
    return list;
}

} // namespace

SheetSections::SheetSections()
    : labs_(PhraseText(QStringLiteral("secao-roteiros"))), activity_(PhraseText(QStringLiteral("secao-atividade")))
{
}

QString SheetSections::kindOf(const QString& heading) const
{
    if (heading.contains(labs_))
        return QStringLiteral("roteiro");
    if (heading.contains(activity_))
        return QStringLiteral("atividade");
    return {};
}

void Paginate(QTextDocument& doc)
{
    const Labels words = labels();
    doc.documentLayout()->documentSize();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (isHeading(block) && headingLeftAlone(doc, block)) {
            breakBefore(doc, block);
            continue;
        }
        if (cutTable(doc, block)) {
            // The table moves with the paragraph that introduces it, and
            // with the heading above that paragraph.
            QTextBlock intro = doc.findBlock(block.position() - 1);
            if (intro.isValid() && !isHeading(intro) && intro.previous().isValid() && isHeading(intro.previous()))
                intro = intro.previous();
            if (intro.isValid() && !inTable(intro))
                breakBefore(doc, intro);
            continue;
        }
        if (questionApart(doc, block, words) || (noteSplit(doc, block, words) && !inTable(block))) {
            breakBefore(doc, block);
            continue;
        }
        if (!strands(doc, block))
            continue;
        // The paragraph moves to the next page, and the heading right above
        // it, if there is one, goes with it.
        const QTextBlock previous = block.previous();
        breakBefore(doc, previous.isValid() && isHeading(previous) ? previous : block);
    }
}

QStringList HeadingsLeftAlone(QTextDocument& doc)
{
    return blocksWhere(doc, [](QTextDocument& d, const QTextBlock& b) { return isHeading(b) && headingLeftAlone(d, b); });
}

QStringList StrandedLines(QTextDocument& doc)
{
    const Labels words = labels();
    return blocksWhere(doc, [&](QTextDocument& d, const QTextBlock& b) {
        return strands(d, b) || cutTable(d, b) || questionApart(d, b, words) || noteSplit(d, b, words);
    });
}

QStringList FiguresAfterAGap(QTextDocument& doc)
{
    return blocksWhere(doc, figureAfterAGap);
}

QStringList CutWords(QTextDocument& doc)
{
    doc.documentLayout()->documentSize(); // lays the whole document out
    QStringList cut;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const QString text = block.text();
        for (int i = 1; layout != nullptr && i < layout->lineCount(); ++i) {
            const int start = layout->lineAt(i).textStart();
            if (start <= 0 || start >= text.size() || !wordCharacter(text[start - 1]) ||
                !wordCharacter(text[start]))
                continue;
            int from = start - 1;
            while (from > 0 && wordCharacter(text[from - 1]))
                --from;
            int to = start;
            while (to < text.size() && wordCharacter(text[to]))
                ++to;
            cut << text.mid(from, start - from) + u'|' + text.mid(start, to - start);
        }
    }
    return cut;
}

QStringList LonelyPages(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->documentSize(); // lays the whole document out
    const qreal page = doc.pageSize().height();
    std::map<int, int> lines;
    std::map<int, QString> first;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* text = block.layout();
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 0; text != nullptr && i < text->lineCount(); ++i) {
            const int at = int((top + text->lineAt(i).y()) / page);
            if (lines[at]++ == 0)
                first[at] = block.text().left(60);
        }
    }
    QStringList lonely;
    for (int at = 0; at < doc.pageCount(); ++at) {
        if (lines[at] <= 2)
            lonely << QStringLiteral("page %1: %2").arg(at + 1).arg(first[at]);
    }
    return lonely;
}

void StartSheetsOnAFront(QTextDocument& doc)
{
    const std::vector<Sheet> list = sheets(doc);
    // Pages are counted from 0 here: an odd one is the back of a leaf.
    if (list.empty() || list.front().page % 2 == 0)
        return;
    // The first sheet moves a page on, and its section's introduction with
    // it, onto a page of its own.
    QTextBlockFormat format = list.front().section.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(list.front().section).setBlockFormat(format);
    doc.markContentsDirty(0, doc.characterCount());
}

QStringList SheetsOnABack(QTextDocument& doc)
{
    QStringList found;
    for (const Sheet& sheet : sheets(doc)) {
        if (sheet.page % 2 != 0)
            found << QStringLiteral("%1 on page %2").arg(sheet.number).arg(sheet.page + 1);
    }
    return found;
}

QMap<QString, int> SheetPages(QTextDocument& doc)
{
    QMap<QString, int> pages;
    for (const Sheet& sheet : sheets(doc))
        pages.insert(sheet.number, sheet.page + 1);
    return pages;
}

int PageCount(QTextDocument& doc)
{
    return doc.pageCount();
}

QStringList Outline(QTextDocument& doc)
{
    QStringList list;
    for (const Heading& h : Headings(doc))
        list << QStringLiteral("%1 %2").arg(h.page + 1).arg(h.level == 3 ? QStringLiteral("  ") + h.text : h.text);
    return list;
}

std::vector<Heading> Headings(QTextDocument& doc)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    layout->documentSize(); // lays the whole document out
    const qreal page = doc.pageSize().height();
    std::vector<Heading> list;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level != 2 && level != 3)
            continue;
        const qreal top = layout->blockBoundingRect(block).top();
        const int at = int(top / page);
        list.push_back({level, block.text().simplified(), at, top - at * page});
    }
    return list;
}

} // namespace ombrix::manual
