// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualReadBack.h"

#include <QPageSize>
#include <QProcess>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QVariant>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace ombrix::manual {

namespace {

constexpr const char* kSourceProperty = "ombrixSource";

// The text with nothing that a PDF's text may space or join differently:
// no blanks, no invisible joiners or soft hyphens, and no hyphens (read
// back, "rail-to-" at a line's end and "rail" on the next are "rail-torail").
QString squashed(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace() && c != u'-' && c != QChar(0x2010) && c != QChar(0x2011) && c != QChar(0x2060) &&
            c != QChar(0x00AD) && c != QChar(0x200B))
            out += c;
    }
    return out;
}

// The headings, paragraphs and list items of html, which holds no table,
// as plain text.
QStringList blocksOf(const QString& html)
{
    static const QRegularExpression block(QStringLiteral("<(h[1-6]|p|li)\\b[^>]*>(.*?)</\\1>"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inner(QStringLiteral("<(p|li|ul|ol|h[1-6])\\b"), QRegularExpression::CaseInsensitiveOption);
    QStringList blocks;
    for (auto it = block.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // (A list item that holds paragraphs is checked by them.)
        if (m.captured(2).contains(u'@') || inner.match(m.captured(2)).hasMatch())
            continue;
        const QString plain = QTextDocumentFragment::fromHtml(m.captured(2)).toPlainText().simplified();
        if (!squashed(plain).isEmpty())
            blocks << plain;
    }
    return blocks;
}

// A cell's blocks: its paragraphs and items, or its whole text.
QStringList cellBlocks(const QString& html)
{
    QStringList blocks = blocksOf(html);
    if (blocks.isEmpty() && !html.contains(u'@')) {
        const QString plain = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
        if (!squashed(plain).isEmpty())
            blocks << plain;
    }
    return blocks;
}

// The first place of needle in text at or after from whose run ends by end
// and overlaps no run taken; -1 for none.
qsizetype freeRun(const QString& text, const QString& needle, qsizetype from, qsizetype end,
                  const std::vector<bool>& taken)
{
    for (qsizetype at = text.indexOf(needle, from); at >= 0 && at + needle.size() <= end;
         at = text.indexOf(needle, at + 1)) {
        if (std::none_of(taken.begin() + at, taken.begin() + at + needle.size(), [](bool t) { return t; }))
            return at;
    }
    return -1;
}

// The shortest piece a table's block may be read back in.
constexpr qsizetype kShortestPiece = 4;

// Takes run from text at or after from, ending by end, on nothing taken:
// whole, or else in pieces in order, each the longest that a free run is
// found for and none shorter than kShortestPiece but the last. pdftotext
// joins the lines of cells side by side when their columns are close, so
// that a cell's lines come between its neighbours'. Returns where run ends,
// or -1, taking nothing, when it is not there.
qsizetype takeRun(const QString& text, const QString& run, qsizetype from, qsizetype end, std::vector<bool>& taken)
{
    std::vector<std::pair<qsizetype, qsizetype>> pieces;
    qsizetype at = from;
    for (qsizetype done = 0; done < run.size();) {
        // (A prefix found means each shorter one is found at the same place.)
        const qsizetype left = run.size() - done;
        qsizetype longest = freeRun(text, run.mid(done), at, end, taken) >= 0 ? left : 0;
        for (qsizetype too = left; longest + 1 < too;) {
            const qsizetype mid = (longest + too) / 2;
            if (freeRun(text, run.mid(done, mid), at, end, taken) >= 0)
                longest = mid;
            else
                too = mid;
        }
        if (longest < std::min(kShortestPiece, left))
            return -1;
        const qsizetype found = freeRun(text, run.mid(done, longest), at, end, taken);
        pieces.emplace_back(found, longest);
        at = found + longest;
        done += longest;
    }
    for (const auto& [piece, size] : pieces)
        std::fill(taken.begin() + piece, taken.begin() + piece + size, true);
    return at;
}

// A table's blocks in the text between the flow's blocks around it,
// from..end, or else from the start of from's page, earliest: each cell's
// in order, each block a run that no other block has taken. The cells with
// the longest blocks go first, so that a short cell ("5 V") cannot take its
// run out of a longer one's ("15 V").
QStringList tableLost(const QList<QStringList>& cells, const QString& text, qsizetype earliest, qsizetype from,
                      qsizetype end, std::vector<bool>& taken)
{
    std::vector<qsizetype> order(std::size_t(cells.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto longest = [&](qsizetype cell) {
        qsizetype most = 0;
        for (const QString& block : cells[cell])
            most = std::max(most, squashed(block).size());
        return most;
    };
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return longest(a) > longest(b); });
    std::vector<QStringList> lost(order.size());
    for (const qsizetype cell : order) {
        qsizetype at = from;
        for (const QString& block : cells[cell]) {
            const QString run = squashed(block);
            qsizetype ends = takeRun(text, run, at, end, taken);
            if (ends < 0 && at == from)
                ends = takeRun(text, run, earliest, end, taken);
            if (ends < 0)
                lost[std::size_t(cell)] << block.left(80);
            else
                at = ends;
        }
    }
    QStringList all;
    for (const QStringList& cell : lost)
        all << cell;
    return all;
}

} // namespace

QString SourceOf(const QTextDocument& doc)
{
    return doc.property(kSourceProperty).toString();
}

void KeepSource(QTextDocument& doc, const QString& html)
{
    doc.setProperty(kSourceProperty, html);
}

QList<SourcePart> SourceParts(const QString& html)
{
    static const QRegularExpression tag(QStringLiteral("<(/?)(table|td|th)\\b[^>]*>"),
                                        QRegularExpression::CaseInsensitiveOption);
    QList<SourcePart> parts;
    // For each table open, nested ones inside the outermost, the cell of
    // it being read (an index into cells), or -1 between its cells.
    std::vector<qsizetype> open;
    QStringList cells;
    const auto closeTable = [&] {
        SourcePart table;
        for (const QString& cell : cells) {
            const QStringList blocks = cellBlocks(cell);
            if (!blocks.isEmpty())
                table.cells << blocks;
        }
        if (!table.cells.isEmpty())
            parts << table;
        cells.clear();
    };
    qsizetype from = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QString before = html.mid(from, m.capturedStart() - from);
        from = m.capturedEnd();
        if (open.empty()) {
            for (const QString& block : blocksOf(before))
                parts << SourcePart{block, {}};
        } else if (open.back() >= 0) {
            cells[open.back()] += before;
        }
        const bool closing = !m.captured(1).isEmpty();
        if (m.captured(2).compare(QLatin1String("table"), Qt::CaseInsensitive) == 0) {
            if (!closing) {
                open.push_back(-1);
            } else if (!open.empty()) {
                open.pop_back();
                if (open.empty())
                    closeTable();
            }
        } else if (!open.empty()) {
            open.back() = closing ? -1 : cells.size();
            if (!closing)
                cells << QString();
        }
    }
    if (!open.empty())
        closeTable();
    else
        for (const QString& block : blocksOf(html.mid(from)))
            parts << SourcePart{block, {}};
    return parts;
}

QStringList SourceBlocks(const QString& html)
{
    QStringList blocks;
    for (const SourcePart& part : SourceParts(html)) {
        if (part.cells.isEmpty())
            blocks << part.block;
    }
    return blocks;
}

QStringList LostBlocks(const QList<SourcePart>& parts, const QString& text)
{
    // The text squashed, page by page (pdftotext ends each with a form feed).
    QString pdf;
    std::vector<qsizetype> pageEnds;
    for (const QString& page : text.split(u'\f')) {
        pdf += squashed(page);
        pageEnds.push_back(pdf.size());
    }
    const auto pageStart = [&](qsizetype at) {
        const auto page = std::upper_bound(pageEnds.begin(), pageEnds.end(), at);
        return page == pageEnds.begin() ? qsizetype(0) : *(page - 1);
    };
    const auto pageEnd = [&](qsizetype at) {
        const auto page = std::upper_bound(pageEnds.begin(), pageEnds.end(), at);
        return page == pageEnds.end() ? pdf.size() : *page;
    };

    const auto count = std::size_t(parts.size());
    std::vector<bool> taken(std::size_t(pdf.size()), false);
    std::vector<QStringList> lostAt(count);
    // The flow in order: where each block starts (-1 lost), and where the
    // flow's blocks before each part end.
    std::vector<qsizetype> start(count, -1);
    std::vector<qsizetype> after(count, 0);
    qsizetype at = 0;
    for (std::size_t k = 0; k < count; ++k) {
        after[k] = at;
        const SourcePart& part = parts[qsizetype(k)];
        if (!part.cells.isEmpty())
            continue;
        const QString run = squashed(part.block);
        start[k] = pdf.indexOf(run, at);
        if (start[k] < 0) {
            lostAt[k] << part.block.left(80);
            continue;
        }
        at = start[k] + run.size();
        std::fill(taken.begin() + start[k], taken.begin() + at, true);
    }
    // Each table, in order, up to the end of the page where the flow's next
    // block found starts (pdftotext may put a table's column after the
    // page's last line).
    std::vector<qsizetype> next(count, pdf.size());
    for (std::size_t k = count; k-- > 0;) {
        if (k + 1 < count)
            next[k] = next[k + 1];
        if (start[k] >= 0)
            next[k] = start[k];
    }
    for (std::size_t k = 0; k < count; ++k) {
        const SourcePart& part = parts[qsizetype(k)];
        if (!part.cells.isEmpty())
            lostAt[k] = tableLost(part.cells, pdf, pageStart(std::max(after[k] - 1, qsizetype(0))), after[k],
                                  std::max(pageEnd(next[k]), after[k]), taken);
    }
    QStringList lost;
    for (const QStringList& some : lostAt)
        lost << some;
    return lost;
}

QString PdfBodyText(const QString& pdf, double margin)
{
    const QSizeF page = QPageSize(QPageSize::A4).sizePoints();
    const int top = int(margin);
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-q"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-r"),
                   QStringLiteral("72"), QStringLiteral("-x"), QStringLiteral("0"), QStringLiteral("-y"),
                   QString::number(top), QStringLiteral("-W"), QString::number(int(page.width()) + 1),
                   QStringLiteral("-H"), QString::number(int(page.height() - 2 * margin)), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("cannot read back " + pdf.toStdString() + " with pdftotext (poppler-utils): " +
                                 process.errorString().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList TextLost(const QTextDocument& doc, const QString& pdf)
{
    const QString source = SourceOf(doc);
    if (source.isEmpty())
        throw std::runtime_error("a document without its source to check the PDF against");
    const double margin = doc.documentMargin() / doc.pageSize().width() * QPageSize(QPageSize::A4).sizePoints().width();
    return LostBlocks(SourceParts(source), PdfBodyText(pdf, margin));
}

} // namespace ombrix::manual
