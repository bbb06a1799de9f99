// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's layout: laid out so that a person can read it, each
// student's sheet one leaf, and room to write as a photocopied sheet needs;
// and each layout check shown to find what it looks for.

#include "ManualTestSupport.h"

#include "ManualLayout.h"
#include "ManualText.h"

#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace ombrix;
using namespace ombrix::manualtest;

TEST(Manual, BothEditionsAreLaidOutCleanly)
{
    for (const manual::Edition edition : {manual::Edition::Student, manual::Edition::Teacher}) {
        SCOPED_TRACE(manual::Title(edition).toStdString());
        QTextDocument& doc = Editions::Of(edition);
        EXPECT_EQ(manual::CutWords(doc), QStringList());
        EXPECT_EQ(manual::HeadingsLeftAlone(doc), QStringList());
        EXPECT_EQ(manual::StrandedLines(doc), QStringList());
        EXPECT_EQ(manual::FiguresAfterAGap(doc), QStringList());
        EXPECT_EQ(manual::LonelyPages(doc), QStringList());
        // One page at least for each roteiro.
        EXPECT_GT(manual::PageCount(doc), int(kExampleCount));
    }
}

TEST(Manual, EachStudentsSheetIsOneLeafAndTheTeacherKnowsItsPages)
{
    // Printed on both sides, each roteiro starts on the front of a leaf and
    // fills its back; the activity follows on a leaf of its own. The
    // teacher's edition names those pages.
    QTextDocument& student = Editions::Of(manual::Edition::Student);
    EXPECT_EQ(manual::SheetsOnABack(student), QStringList());
    const QMap<QString, int> pages = manual::SheetPages(student);
    ASSERT_EQ(pages.size(), qsizetype(manual::kRoteiroCount + 1));
    const QString teacher = PdfText(TeacherPdf());
    const QString pagesNote = PhrasePlain(QStringLiteral("pagina-aluno"));
    // The back holds the simulation's table, under the pair's names (or the
    // student's own, on a roteiro done alone).
    // (the PDF's text gives a table's cells in the order of its drawing)
    QStringList results = PhraseLines(QStringLiteral("resultados-cabecalho"));
    ASSERT_EQ(results.size(), 2);
    results << PhrasePlain(QStringLiteral("caso-arquivo"));
    const auto namesLabel = [](const char* phrase) {
        return PhrasePlain(QString::fromLatin1(phrase)).section(u'_', 0, 0).trimmed();
    };
    const QString activity = QStringLiteral("%1.1").arg(manual::kLabSection + 1);
    const QString scope = QStringLiteral("%1.%2").arg(manual::kLabSection).arg(kExampleCount + 1);
    for (std::size_t k = 0; k < kExampleCount; ++k) {
        const ExampleCircuit& e = kExampleCircuits[k];
        const QString number = manual::LabNumber(kExampleCircuits, QString::fromLatin1(e.fileName));
        SCOPED_TRACE(number.toStdString());
        const int page = pages.value(number);
        // The oscilloscope's roteiro follows the last example's.
        const QString next = k + 1 < kExampleCount
                                 ? manual::LabNumber(kExampleCircuits, QString::fromLatin1(kExampleCircuits[k + 1].fileName))
                                 : scope;
        EXPECT_EQ(pages.value(next), page + 2);
        const QString back = PdfText(StudentPdf(), page + 1);
        const bool alone = manual::TextParts(manual::TextFile(RoteiroFile(e))).contains(QStringLiteral("individual"));
        const QString names = namesLabel(alone ? "nome-verso" : "nomes-verso");
        const QStringList shown = QStringList(results) << names;
        for (const QString& words : shown)
            EXPECT_TRUE(back.contains(words)) << words.toStdString() << " in " << back.toStdString();
        EXPECT_TRUE(teacher.contains(pagesNote.arg(page).arg(page + 1)));
    }
    // The bench's sheet, a leaf of its own, comes between the
    // oscilloscope's roteiro and the activity; the oscilloscope's back is
    // the pair's too.
    const int scopePage = pages.value(scope);
    EXPECT_EQ(pages.value(activity), scopePage + 4);
    EXPECT_TRUE(PdfText(StudentPdf(), scopePage + 1).contains(namesLabel("nomes-verso")));
    EXPECT_TRUE(teacher.contains(pagesNote.arg(scopePage).arg(scopePage + 1)));
    const int first = pages.value(activity);
    EXPECT_TRUE(teacher.contains(pagesNote.arg(first).arg(first + 1)));

    // The check itself: a sheet on the second page moves to the third, with
    // its section's introduction.
    QTextDocument doc;
    doc.setPageSize(QSizeF(300, 300));
    doc.setHtml(QStringLiteral("<p>%1</p><h2>9. %2</h2><p>intro</p>"
                               "<h3 style=\"page-break-before: always\">9.1 Um</h3><p>%1</p>")
                    .arg(QStringLiteral("palavra ").repeated(40), manual::PhraseText(QStringLiteral("secao-roteiros"))));
    EXPECT_EQ(manual::SheetsOnABack(doc), QStringList{QStringLiteral("9.1 on page 2")});
    manual::StartSheetsOnAFront(doc);
    EXPECT_EQ(manual::SheetsOnABack(doc), QStringList());
    EXPECT_EQ(manual::SheetPages(doc).value(QStringLiteral("9.1")), 3);
}

TEST(Manual, CutWordsAreFound)
{
    // The check itself: a word too long for its column is reported.
    QTextDocument doc;
    doc.setPageSize(QSizeF(400, 600));
    doc.setHtml(QStringLiteral("<table width=100%><tr><td width=5%>realimentação</td><td>x</td></tr></table>"));
    EXPECT_FALSE(manual::CutWords(doc).isEmpty());
}

TEST(Manual, APageWithALineAndNothingElseIsFound)
{
    // The check itself: a section's last line alone on its page before the
    // break that opens the next section; a full page is not reported.
    QTextDocument doc;
    doc.setPageSize(QSizeF(300, 300));
    doc.setHtml(QStringLiteral("<p>%1</p><p>Sobre...</p><h2 style=\"page-break-before: always\">9.</h2><p>%1</p>")
                    .arg(QStringLiteral("palavra ").repeated(60)));
    EXPECT_EQ(manual::LonelyPages(doc), QStringList());
    doc.setHtml(QStringLiteral("<p>Sobre...</p><h2 style=\"page-break-before: always\">9.</h2><p>%1</p>")
                    .arg(QStringLiteral("palavra ").repeated(60)));
    EXPECT_EQ(manual::LonelyPages(doc), QStringList{QStringLiteral("page 1: Sobre...")});
}

TEST(Manual, ALineLeftAloneIsFoundAndPaginationMovesIt)
{
    // A paragraph of several lines pushed down, a pixel at a time, across
    // the first page's foot: somewhere it leaves one line alone, and
    // pagination then moves it whole.
    int found = 0;
    for (int push = 0; push < 300; push += 2) {
        QTextDocument doc;
        doc.setPageSize(QSizeF(300, 300));
        doc.setHtml(QStringLiteral("<p>a</p><p style=\"margin-top: %1px\">%2</p>")
                        .arg(push)
                        .arg(QStringLiteral("palavra ").repeated(60)));
        if (manual::StrandedLines(doc).isEmpty())
            continue;
        ++found;
        manual::Paginate(doc);
        EXPECT_EQ(manual::StrandedLines(doc), QStringList()) << push;
    }
    EXPECT_GT(found, 0);
}

TEST(Manual, WritingRoomIsAsTallAsAPhotocopiedSheetNeeds)
{
    // The lines to answer on, and the rows of the activity's table, are 7
    // to 8 mm apart, the rows of a roteiro's results 8 mm or more; the
    // answer key fits on one page.
    constexpr qreal kMillimetre = 96 / 25.4;
    QTextDocument& student = Editions::Of(manual::Edition::Student);
    QAbstractTextDocumentLayout* layout = student.documentLayout();
    layout->documentSize();
    int pairs = 0;
    for (QTextBlock block = student.begin(); block.next().isValid(); block = block.next()) {
        const auto rule = [](const QTextBlock& b) {
            return b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        };
        if (!rule(block) || !rule(block.next()))
            continue;
        const qreal gap = layout->blockBoundingRect(block.next()).top() - layout->blockBoundingRect(block).top();
        EXPECT_GE(gap, 7 * kMillimetre);
        EXPECT_LE(gap, 8 * kMillimetre);
        ++pairs;
    }
    EXPECT_GT(pairs, int(kExampleCount + kExerciseCount));

    // The tables to write in: a roteiro's results and the activity's sweep,
    // known by the first column of their heads.
    const QStringList resultsHead = PhraseLines(QStringLiteral("resultados-cabecalho"));
    ASSERT_EQ(resultsHead.size(), 2);
    const QString saturated = resultsHead[1];
    int results = 0;
    int sweeps = 0;
    for (QTextCursor head = student.find(saturated); !head.isNull(); head = student.find(saturated, head)) {
        const QTextTable* table = head.currentTable();
        if (table == nullptr)
            continue;
        const QString first = table->cellAt(0, 0).firstCursorPosition().block().text();
        const bool result = first == resultsHead[0];
        if (!result && first != QStringLiteral("Vi1"))
            continue;
        (result ? results : sweeps) += 1;
        ASSERT_GT(table->rows(), 2);
        for (int r = 2; r < table->rows(); ++r) {
            const qreal pitch = layout->blockBoundingRect(table->cellAt(r, 0).firstCursorPosition().block()).top() -
                                layout->blockBoundingRect(table->cellAt(r - 1, 0).firstCursorPosition().block()).top();
            EXPECT_GE(pitch, (result ? 8 : 7) * kMillimetre) << first.toStdString() << r;
            EXPECT_LE(pitch, (result ? 10 : 8) * kMillimetre) << first.toStdString() << r;
        }
    }
    EXPECT_EQ(results, int(kExampleCount));
    EXPECT_EQ(sweeps, 1);

    // The answer key is section 14, alone on its page: the next section (the
    // first appendix) starts on the next.
    const QStringList outline = manual::Outline(Editions::Of(manual::Edition::Teacher));
    const auto page = [](const QString& entry) { return entry.section(u' ', 0, 0).toInt(); };
    const qsizetype key = outline.indexOf(QRegularExpression(QStringLiteral("\\d+ 14\\. .*")));
    ASSERT_GE(key, 0) << outline.join(u'\n').toStdString();
    // (a level-3 entry's text starts with blanks)
    const qsizetype after = outline.indexOf(QRegularExpression(QStringLiteral("\\d+ \\S.*")), key + 1);
    ASSERT_GT(after, key) << outline.join(u'\n').toStdString();
    EXPECT_EQ(page(outline[key]) + 1, page(outline[after])) << outline[after].toStdString();
}
