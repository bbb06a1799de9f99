// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's PDF: Qt's PDF of the laid-out pages, made reproducible and
// given its language, its title and its bookmarks by an incremental update.

#include "ManualPdf.h"

#include "ManualLayout.h"
#include "ManualText.h"

#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QPageSize>
#include <QPainter>
#include <QFile>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <vector>

namespace ombrix::manual {

namespace {


// Replaces every match of pattern in pdf by what make gives for it, padded
// with blanks to the match's length, so that every offset after it stays
// right (make's text ends where a blank may follow: after a PDF string, or
// between two XML attributes). Returns the number of matches, or -1 when a
// replacement would be longer.
int replacePadded(QByteArray& pdf, const QRegularExpression& pattern,
                  const std::function<QByteArray(const QRegularExpressionMatch&)>& make)
{
    int count = 0;
    // Latin-1 maps each byte to one character, so offsets carry over.
    for (auto it = pattern.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto match = it.next();
        QByteArray with = make(match);
        if (with.size() > match.capturedLength())
            return -1;
        with.append(match.capturedLength() - with.size(), ' ');
        pdf.replace(match.capturedStart(), with.size(), with);
        ++count;
    }
    return count;
}

// What Qt writes into the PDF that changes from one run to the next, made to
// follow the stamp instead: the moment it was written, in the document's
// information and, from Qt 6.8 on, in its XMP metadata too, in the local
// time zone (written here in UTC, so that the bytes do not depend on the
// machine's zone either); and, from Qt 6.8 on, a random document ID, in the
// metadata and the trailer, which becomes one made from the title and the
// stamp.
bool setVaryingParts(QByteArray& pdf, const QDateTime& stamp, const QString& title)
{
    const QDateTime utc = stamp.toUTC();
    // (D:YYYYMMDDHHmmSSZ), or with an offset, (D:YYYYMMDDHHmmSS+HH'mm').
    static const QRegularExpression pdfDate(QStringLiteral("\\(D:\\d{14}(Z|[+-]\\d\\d'\\d\\d')\\)"));
    const int dates = replacePadded(pdf, pdfDate, [&](const QRegularExpressionMatch&) {
        return "(D:" + utc.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)";
    });
    if (dates < 1)
        return false;
    static const QRegularExpression xmpDate(QStringLiteral(
        "((?:Create|Modify|Metadata)Date=\")\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d(?:Z|[+-]\\d\\d:\\d\\d)\""));
    if (replacePadded(pdf, xmpDate, [&](const QRegularExpressionMatch& m) {
            return m.captured(1).toLatin1() + utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + "Z\"";
        }) < 0)
        return false;

    static const QRegularExpression trailerId(QStringLiteral("/ID \\[ *<([0-9A-Fa-f]+)>"));
    const auto id = trailerId.match(QString::fromLatin1(pdf));
    if (!id.hasMatch())
        return true; // Qt before 6.8 writes none
    const QByteArray oldHex = id.captured(1).toLatin1();
    const QByteArray oldText = QByteArray::fromHex(oldHex);
    static const QUuid space(QStringLiteral("{6d1f4c0e-5b0a-4c3e-9f43-0b8e2a7d2c11}"));
    const QByteArray newText = QUuid::createUuidV5(space, title + utc.toString(Qt::ISODate))
                                   .toString(QUuid::WithoutBraces)
                                   .toLatin1();
    if (oldText.size() != newText.size())
        return false;
    pdf.replace(oldText, newText);
    pdf.replace(oldHex, newText.toHex());
    return true;
}

// A PDF text string: UTF-16BE with its byte-order mark, in hexadecimal.
QByteArray pdfText(const QString& text)
{
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

QByteArray ref(int object)
{
    return QByteArray::number(object) + " 0 R";
}

// The object numbers of the pages, in order, from the page tree Qt writes
// (one /Pages node holding every page).
QList<int> pageObjects(const QByteArray& pdf)
{
    static const QRegularExpression kids(QStringLiteral("/Type\\s*/Pages.*?/Kids\\s*\\[([^\\]]*)\\]"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    QList<int> pages;
    const auto match = kids.match(QString::fromLatin1(pdf));
    if (!match.hasMatch())
        return pages;
    for (auto it = kid.globalMatch(match.captured(1)); it.hasNext();)
        pages << it.next().captured(1).toInt();
    return pages;
}

// The bookmarks: the level 2 headings, each holding the level 3 headings
// that follow it. Objects are numbered from first on; returns them and the
// number of the outline's root.
std::vector<QByteArray> outlineObjects(const std::vector<Heading>& list, const QList<int>& pages, int first,
                                       qreal pageHeight, qreal pagePoints)
{
    const int root = first;
    const int count = int(list.size());
    // The parent of each entry: the root, or the level 2 entry before it.
    std::vector<int> parent(list.size(), root);
    int lastTop = -1;
    for (int i = 0; i < count; ++i) {
        if (list[std::size_t(i)].level == 2 || lastTop < 0)
            lastTop = i;
        else
            parent[std::size_t(i)] = first + 1 + lastTop;
    }
    const auto siblings = [&](int i) {
        std::vector<int> same;
        for (int j = 0; j < count; ++j) {
            if (parent[std::size_t(j)] == parent[std::size_t(i)])
                same.push_back(j);
        }
        return same;
    };
    const auto children = [&](int object) {
        std::vector<int> under;
        for (int j = 0; j < count; ++j) {
            if (parent[std::size_t(j)] == object)
                under.push_back(j);
        }
        return under;
    };
    std::vector<QByteArray> objects;
    const std::vector<int> top = children(root);
    QByteArray head = "<< /Type /Outlines /Count " + QByteArray::number(top.size());
    if (!top.empty())
        head += " /First " + ref(first + 1 + top.front()) + " /Last " + ref(first + 1 + top.back());
    objects.push_back(head + " >>");
    for (int i = 0; i < count; ++i) {
        const Heading& h = list[std::size_t(i)];
        const std::vector<int> same = siblings(i);
        const auto at = std::find(same.begin(), same.end(), i);
        const qreal y = pagePoints * (1 - h.top / pageHeight);
        QByteArray item = "<< /Title " + pdfText(h.text) + " /Parent " + ref(parent[std::size_t(i)]);
        if (at != same.begin())
            item += " /Prev " + ref(first + 1 + *std::prev(at));
        if (std::next(at) != same.end())
            item += " /Next " + ref(first + 1 + *std::next(at));
        const std::vector<int> under = children(first + 1 + i);
        if (!under.empty()) {
            item += " /First " + ref(first + 1 + under.front()) + " /Last " + ref(first + 1 + under.back()) +
                    " /Count -" + QByteArray::number(under.size());
        }
        item += " /Dest [" + ref(pages.value(h.page, pages.value(0))) + " /XYZ 0 " +
                QByteArray::number(qRound(y)) + " 0] >>";
        objects.push_back(item);
    }
    return objects;
}

// Rewrites the document catalog with more entries and adds new objects, by
// an incremental update: the objects are written after Qt's bytes, followed
// by a cross-reference section for them and a trailer that points back to
// the original one. The bytes Qt wrote stay as they are. The new objects get
// the numbers from the trailer's /Size on; makeEntries is given the first.
bool appendToCatalog(QByteArray& pdf, const std::function<QByteArray(int)>& makeEntries,
                     const std::function<std::vector<QByteArray>(int)>& makeObjects)
{
    static const QRegularExpression trailerRoot(QStringLiteral("/Root (\\d+) 0 R"));
    static const QRegularExpression trailerSize(QStringLiteral("/Size (\\d+)"));
    static const QRegularExpression trailerInfo(QStringLiteral("/Info (\\d+) 0 R"));
    static const QRegularExpression trailerId(QStringLiteral("/ID \\[[^\\]]*\\]"));
    static const QRegularExpression startXref(QStringLiteral("startxref\\s+(\\d+)"));
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (trailerAt < 0)
        return false;
    const QString trailer = QString::fromLatin1(pdf.mid(trailerAt));
    const auto root = trailerRoot.match(trailer);
    const auto size = trailerSize.match(trailer);
    const auto info = trailerInfo.match(trailer);
    const auto id = trailerId.match(trailer);
    const auto xref = startXref.match(trailer);
    if (!root.hasMatch() || !size.hasMatch() || !xref.hasMatch())
        return false;

    const QByteArray head = "\n" + root.captured(1).toLatin1() + " 0 obj";
    const qsizetype objectAt = pdf.indexOf(head);
    const qsizetype dictAt = objectAt < 0 ? -1 : pdf.indexOf("<<", objectAt);
    const qsizetype endAt = objectAt < 0 ? -1 : pdf.indexOf("endobj", objectAt);
    const qsizetype closeAt = endAt < 0 ? -1 : pdf.lastIndexOf(">>", endAt);
    if (dictAt < 0 || closeAt <= dictAt)
        return false;
    const int first = size.captured(1).toInt();
    const QByteArray dict = pdf.mid(dictAt, closeAt - dictAt) + makeEntries(first) + "\n>>";
    const std::vector<QByteArray> objects = makeObjects(first);

    if (!pdf.endsWith('\n'))
        pdf += '\n';
    const auto offset = [&] { return QByteArray::number(pdf.size()).rightJustified(10, '0') + " 00000 n \n"; };
    const QByteArray catalogEntry = offset();
    pdf += root.captured(1).toLatin1() + " 0 obj\n" + dict + "\nendobj\n";
    QByteArray entries;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        entries += offset();
        pdf += QByteArray::number(first + int(i)) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype newXrefAt = pdf.size();
    pdf += "xref\n" + root.captured(1).toLatin1() + " 1\n" + catalogEntry;
    if (!objects.empty())
        pdf += QByteArray::number(first) + " " + QByteArray::number(objects.size()) + "\n" + entries;
    pdf += "trailer\n<<\n/Size " + QByteArray::number(first + int(objects.size())) + "\n/Root " +
           root.captured(1).toLatin1() + " 0 R\n";
    if (info.hasMatch())
        pdf += "/Info " + info.captured(1).toLatin1() + " 0 R\n";
    // An update keeps the document's ID, where it has one.
    if (id.hasMatch())
        pdf += id.captured(0).toLatin1() + "\n";
    pdf += "/Prev " + xref.captured(1).toLatin1() + "\n>>\nstartxref\n" + QByteArray::number(newXrefAt) +
           "\n%%EOF\n";
    return true;
}

// Draws the page's number at its foot and the header, if any, at its top,
// both in the page's margins, in the printer's units; a warning's in red.
void drawPageFrame(QPainter& painter, const QSizeF& page, qreal margin, int number, int count, const QString& header,
                   bool warning)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    painter.setFont(font);
    painter.setPen(QColor(64, 64, 64));
    const qreal band = margin / 2;
    painter.drawText(QRectF(margin, page.height() - margin + band / 2, page.width() - 2 * margin, band),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Página %1 de %2").arg(number).arg(count));
    if (header.isEmpty())
        return;
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(warning ? QColor(160, 20, 20) : QColor(64, 64, 64));
    const QRectF top(margin, band / 2, page.width() - 2 * margin, band);
    painter.drawText(top, Qt::AlignHCenter | Qt::AlignVCenter, header);
    painter.drawLine(QPointF(margin, top.bottom()), QPointF(page.width() - margin, top.bottom()));
}

// The name of the sheet each page belongs to, "Ombrix – Roteiro 9.3", for
// the pages of the roteiros and the activity, so that a page handed out on
// its own still says what it is; empty elsewhere.
QStringList sheetNames(const std::vector<Heading>& list, int pages, qreal margin)
{
    static const QRegularExpression numbered(QStringLiteral("^(\\d+\\.\\d+) "));
    const SheetSections kinds;
    QStringList names(pages);
    QString kind;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Heading& h = list[i];
        if (h.level == 2) {
            kind = kinds.kindOf(h.text);
            continue;
        }
        const auto number = numbered.match(h.text);
        if (!number.hasMatch() || kind.isEmpty())
            continue;
        // Up to the next heading's page, or the page before it when that
        // heading opens its page; or to the end.
        int last = pages - 1;
        if (i + 1 < list.size()) {
            const Heading& next = list[i + 1];
            last = next.top < margin + 30 ? next.page - 1 : next.page;
        }
        const QString name = PhraseText(QStringLiteral("cabecalho-") + kind).arg(number.captured(1));
        for (int page = h.page; page <= last && page < pages; ++page)
            names[page] = name;
    }
    return names;
}

// Prints the laid-out document page by page, as QTextDocument::print does
// for a document with a page size, with a frame around each page.
bool printPages(QTextDocument& doc, QPdfWriter& pdf, const QString& header, const QStringList& sheets)
{
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const QSizeF page = doc.pageSize();
    const int count = doc.pageCount();
    const qreal scale = pdf.width() / page.width();
    for (int k = 0; k < count; ++k) {
        if (k > 0 && !pdf.newPage())
            return false;
        painter.save();
        painter.scale(scale, scale);
        painter.translate(0, -k * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        // The page's own band, inside its top and bottom margins: a box's
        // background that a page break cuts stops there, as its text does.
        const qreal margin = doc.documentMargin();
        context.clip = QRectF(0, k * page.height() + margin, page.width(), page.height() - 2 * margin);
        painter.setClipRect(context.clip);
        doc.documentLayout()->draw(&painter, context);
        painter.restore();
        QStringList top{sheets.value(k), header};
        top.removeAll(QString());
        drawPageFrame(painter, page * scale, doc.documentMargin() * scale, k + 1, count,
                      top.join(QStringLiteral(" · ")), !header.isEmpty());
    }
    return painter.end();
}

} // namespace


bool WritePdf(QTextDocument& doc, const QString& path, const QString& title, const QDateTime& stamp,
              const QString& header)
{
    const std::vector<Heading> marks = Headings(doc);
    {
        QPdfWriter pdf(path);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Ombrix"));
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(300);
        if (!printPages(doc, pdf, header, sheetNames(marks, doc.pageCount(), doc.documentMargin())))
            return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    if (!setVaryingParts(bytes, stamp, title))
        return false;
    // The language, for screen readers and hyphenation, the title shown in
    // the viewer's window instead of the file name, and the bookmarks.
    const QList<int> pages = pageObjects(bytes);
    if (pages.size() != doc.pageCount())
        return false;
    const qreal pagePoints = QPageSize(QPageSize::A4).sizePoints().height();
    const bool updated = appendToCatalog(
        bytes,
        [](int first) {
            return "\n/Lang (pt-BR)\n/ViewerPreferences << /DisplayDocTitle true >>\n/Outlines " + ref(first) +
                   "\n/PageMode /UseOutlines";
        },
        [&](int first) { return outlineObjects(marks, pages, first, doc.pageSize().height(), pagePoints); });
    if (!updated)
        return false;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size() && file.flush();
}

} // namespace ombrix::manual