// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The manual's PDFs as the build wrote them: sound, with their title,
// language and bookmarks, every page numbered, the teacher's headed as such
// and a roteiro's pages by its name, and all of their text in them.

#include "ManualTestSupport.h"

#include "ManualPdf.h"
#include "ManualReadBack.h"
#include "ManualText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>

#include <functional>
#include <utility>

using namespace ombrix;
using namespace ombrix::manualtest;

TEST(Manual, EveryPageIsNumberedAndTheTeachersPagesSaySo)
{
    const QString header = manual::RunningHeader(manual::Edition::Teacher);
    EXPECT_FALSE(header.isEmpty());
    EXPECT_TRUE(manual::RunningHeader(manual::Edition::Student).isEmpty());
    for (const QString& pdf : {StudentPdf(), TeacherPdf()}) {
        SCOPED_TRACE(pdf.toStdString());
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
        const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info.text());
        ASSERT_TRUE(pages.hasMatch()) << info.output.toStdString();
        const int count = pages.captured(1).toInt();
        ASSERT_GT(count, int(kExampleCount));
        for (int page = 1; page <= count; ++page) {
            const QString text = PdfText(pdf, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page).arg(count))) << page;
            EXPECT_EQ(text.contains(header), pdf == TeacherPdf()) << page;
        }
    }
}

TEST(Manual, AreSoundPdfsWithTitleLanguageAndBookmarks)
{
    const struct {
        QString pdf;
        manual::Edition edition;
    } editions[] = {{StudentPdf(), manual::Edition::Student}, {TeacherPdf(), manual::Edition::Teacher}};
    const QString labs = QString::number(manual::kLabSection);
    const QString sheetHead = manual::PhraseText(QStringLiteral("cabecalho-roteiro"));
    for (const auto& e : editions) {
        SCOPED_TRACE(e.pdf.toStdString());
        const ToolRun check = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), e.pdf});
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        const ToolRun catalog = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=trailer"), e.pdf});
        const auto match = QRegularExpression(QStringLiteral("/Root (\\d+) 0 R")).match(catalog.text());
        ASSERT_TRUE(match.hasMatch()) << catalog.output.toStdString();
        const ToolRun dict = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-object=") + match.captured(1), e.pdf});
        EXPECT_TRUE(dict.text().contains(QStringLiteral("/Lang (pt-BR)"))) << dict.output.toStdString();
        const ToolRun info = RunTool(QStringLiteral("pdfinfo"), {e.pdf});
        EXPECT_TRUE(info.text().contains(QStringLiteral("Title:           ") + manual::Title(e.edition)))
            << info.output.toStdString();

        // Every section and roteiro has a bookmark, and each bookmark opens
        // the page that holds its heading.
        const ToolRun json = RunTool(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), e.pdf});
        QStringList titles;
        std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& items) {
            for (const QJsonValue& item : items) {
                const QJsonObject o = item.toObject();
                const QString title = o.value(QStringLiteral("title")).toString();
                titles << title;
                const int page = o.value(QStringLiteral("destpageposfrom1")).toInt();
                EXPECT_TRUE(PdfText(e.pdf, page).contains(title)) << title.toStdString() << " on page " << page;
                // A roteiro's pages are headed with its number, the back of
                // a student's sheet too.
                const auto lab = QRegularExpression(QStringLiteral("^(%1\\.\\d+) ").arg(labs)).match(title);
                if (lab.hasMatch()) {
                    const QString head = sheetHead.arg(lab.captured(1));
                    EXPECT_TRUE(PdfText(e.pdf, page).contains(head)) << head.toStdString();
                    if (e.edition == manual::Edition::Student) {
                        EXPECT_TRUE(PdfText(e.pdf, page + 1).contains(head)) << head.toStdString();
                    }
                }
                walk(o.value(QStringLiteral("kids")).toArray());
            }
        };
        walk(QJsonDocument::fromJson(json.output).object().value(QStringLiteral("outlines")).toArray());
        for (int section = 1; section <= manual::kLabSection + 2; ++section) {
            const QString prefix = QStringLiteral("%1. ").arg(section);
            EXPECT_EQ(titles.filter(QRegularExpression(QStringLiteral("^") + prefix)).size(), 1) << section;
        }
        for (const ExampleCircuit& x : kExampleCircuits) {
            const QRegularExpression heading(QStringLiteral("^%1\\.\\d+ ").arg(labs) +
                                             QRegularExpression::escape(QString::fromUtf8(x.title)) + u'$');
            EXPECT_EQ(titles.filter(heading).size(), 1) << x.fileName;
        }
    }
}

TEST(Manual, APdfMissingAParagraphOfItsTextFailsTheReadBack)
{
    // The build reads each edition's PDF back against the text it was made
    // from: the editions it wrote hold all of it, in order, and a PDF laid
    // out from a text that lost a paragraph, or put two out of order, is
    // caught, naming what is missing.
    for (const auto& [pdf, edition] : {std::pair{StudentPdf(), manual::Edition::Student},
                                       std::pair{TeacherPdf(), manual::Edition::Teacher}}) {
        SCOPED_TRACE(pdf.toStdString());
        QTextDocument& doc = Editions::Of(edition);
        // (every section's and roteiro's heading among the blocks checked)
        const QStringList blocks = manual::SourceBlocks(manual::SourceOf(doc));
        for (int section = 1; section <= manual::kLabSection + 2; ++section)
            EXPECT_FALSE(blocks.filter(QRegularExpression(QStringLiteral("^%1\\. ").arg(section))).isEmpty()) << section;
        for (const ExampleCircuit& x : kExampleCircuits)
            EXPECT_FALSE(blocks.filter(QRegularExpression(QStringLiteral("^%1\\.\\d+ ").arg(manual::kLabSection) +
                                                          QRegularExpression::escape(QString::fromUtf8(x.title)) + u'$'))
                             .isEmpty())
                << x.fileName;
        EXPECT_EQ(manual::TextLost(doc, pdf), QStringList());
    }

    // (the boxes and the tables' cells too, where pdftotext puts them: the
    // rubric's close columns come out a line of each cell in turn)
    const QString box = QStringLiteral("<p>Dentro de um quadro.</p>");
    const QString cell = QStringLiteral("tabela incompleta ou sem unidades (1)");
    const QString text = QStringLiteral(
        "<h2>3. Os campos</h2><p>Primeiro parágrafo, com R1 = 1000 Ω.</p>"
        "<table><tr><td>%1<ul><li>Um item do quadro.</li></ul></td></tr></table>"
        "<p>Segundo parágrafo, o que o layout perde.</p><ul><li>Um item da lista.</li></ul>"
        "<table class=grid width=100% cellspacing=0 cellpadding=3><tr><th width=16%>Critério</th>"
        "<th width=38%>Completo</th><th width=34%>Parcial</th><th width=12%>Pontos</th></tr>"
        "<tr><td>Medidas</td><td>a tabela de resultados completa: Vx, Vo e “Saturado?” em cada caso, com "
        "unidade</td><td>%2</td><td align=right>2 / 1 / 0</td></tr></table>"
        "<h2>4. As equações</h2><p>Último parágrafo.</p>")
                             .arg(box, cell);
    const QString lostOne = QString(text).remove(QStringLiteral("<p>Segundo parágrafo, o que o layout perde.</p>"));
    const QString swapped = QString(text).replace(QStringLiteral("<h2>4. As equações</h2><p>Último parágrafo.</p>"), QString())
                                .replace(QStringLiteral("<h2>3."), QStringLiteral("<p>Último parágrafo.</p><h2>3."));
    const struct {
        const char* what;
        QString printed;
        QStringList lost;
    } cases[] = {
        {"all of it", text, {}},
        {"a paragraph lost", lostOne, {QStringLiteral("Segundo parágrafo, o que o layout perde.")}},
        {"the last paragraph printed first, a heading missing", swapped,
         {QStringLiteral("4. As equações"), QStringLiteral("Último parágrafo.")}},
        {"a box's paragraph lost", QString(text).remove(box), {QStringLiteral("Dentro de um quadro.")}},
        {"a table's cell lost", QString(text).remove(cell), {cell}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument doc;
        doc.setPageSize(Editions::Of(manual::Edition::Student).pageSize());
        doc.setDocumentMargin(Editions::Of(manual::Edition::Student).documentMargin());
        doc.setHtml(c.printed);
        manual::KeepSource(doc, text);
        const QString pdf = dir.filePath(QStringLiteral("folha.pdf"));
        ASSERT_TRUE(manual::WritePdf(doc, pdf, QStringLiteral("Teste"), Stamp()));
        EXPECT_EQ(manual::TextLost(doc, pdf), c.lost);
    }
}

TEST(Manual, TheReadBackFindsATablesCellsInTheOrdersPdftotextGivesThem)
{
    // pdftotext reads a table's cells across a row, down a column, a line of
    // each of two close cells in turn, or a column after the page's last
    // line; each cell must still be there, as a run of its own (a "5" is not
    // read out of a "15"), on the pages between the text around the table,
    // and a cell's paragraphs in their order.
    const QString html = QStringLiteral(
        "<p>Antes da tabela.</p><table><tr><th>Pino</th><th>Função</th></tr>"
        "<tr><td>1</td><td>ajuste de offset</td></tr><tr><td>15</td><td>alimentação positiva (+15 V)</td></tr>"
        "<tr><td>5</td><td>saída</td></tr>"
        "<tr><td>a soma de dois valores medidos</td><td>uma função de nome longo, que ocupa duas linhas</td></tr>"
        "</table><table><tr><td><p>Primeiro do quadro.</p><p>Segundo do quadro.</p></td></tr></table>"
        "<p>Depois da tabela.</p>");
    const QString before = QStringLiteral("Antes da tabela.\n");
    const QString box = QStringLiteral("Primeiro do quadro.\nSegundo do quadro.\n");
    const QString after = QStringLiteral("Depois da tabela.\n");
    const QString rows = QStringLiteral(
        "Pino Função\n1 ajuste de offset\n15 alimentação positiva (+15 V)\n5 saída\n"
        "a soma de dois uma função de nome longo,\nvalores medidos que ocupa duas linhas\n");
    const QString columns = QStringLiteral(
        "Pino\n1\n15\n5\na soma de dois\nvalores medidos\n\nFunção\najuste de off-\nset\nalimentação positiva (+15 V)\n"
        "saída\numa função de nome longo,\nque ocupa duas linhas\n");
    const QString withoutPin = QString(rows).remove(QStringLiteral("Pino "));
    const struct {
        const char* what;
        QString text;
        QStringList lost;
    } cases[] = {
        {"row by row, two close cells a line each in turn", before + rows + box + after, {}},
        {"column by column, a word hyphenated", before + columns + box + after, {}},
        {"a column after the page's last line", before + withoutPin + box + after + QStringLiteral("Pino\n"), {}},
        {"that column on the next page", before + withoutPin + box + after + QStringLiteral("\fPino\n"),
         {QStringLiteral("Pino")}},
        {"a short cell lost beside a longer one holding it", before + QString(rows).remove(QStringLiteral("\n5 ")) + box + after,
         {QStringLiteral("5")}},
        {"a line of a cell lost", before + QString(rows).remove(QStringLiteral("valores medidos ")) + box + after,
         {QStringLiteral("a soma de dois valores medidos")}},
        {"a box's paragraphs swapped",
         before + rows + QStringLiteral("Segundo do quadro.\nPrimeiro do quadro.\n") + after,
         {QStringLiteral("Segundo do quadro.")}},
    };
    const QList<manual::SourcePart> parts = manual::SourceParts(html);
    ASSERT_EQ(manual::SourceBlocks(html), QStringList({QStringLiteral("Antes da tabela."), QStringLiteral("Depois da tabela.")}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(manual::LostBlocks(parts, c.text), c.lost);
    }
}
