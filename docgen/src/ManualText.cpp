// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualText.h"

#include "Lesson.h"
#include "Manual.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <stdexcept>
#include <string_view>

namespace ombrix::manual {

namespace {

// Every slip in a text ends here as a std::runtime_error, which no function below catches. Being
// noreturn, it lets ExerciseNumber end on a call to it without a return value.
[[noreturn]] void fail(const QString& what)
{
    throw std::runtime_error(what.toStdString());
}

// The match is exact and case-sensitive. The pointer returned must stay one into the caller's
// span, since LabNumber works out a position from it; a copy would break that.
const ExampleCircuit* findExample(std::span<const ExampleCircuit> examples, const QString& name)
{
    for (const ExampleCircuit& e : examples) {
        if (QLatin1String(e.fileName) == name)
            return &e;
    }
    return nullptr;
}

QString fileName(const ExampleCircuit& e)
{
    return QString::fromLatin1(e.fileName) + QStringLiteral(".obx1");
}

// Keeps the text between the marks of one edition, drops the other's.
QString keepEdition(QString text, Edition edition)
{
    // The lazy match ends each block at its own closing mark, so two blocks in one text don't
    // swallow what lies between them. The option lets a block run over several lines.
    static const QRegularExpression teacher(QStringLiteral("\\{professor\\}(.*?)\\{/professor\\}"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression student(QStringLiteral("\\{aluno\\}(.*?)\\{/aluno\\}"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const bool forTeacher = edition == Edition::Teacher;
    text.replace(teacher, forTeacher ? QStringLiteral("\\1") : QString());
    text.replace(student, forTeacher ? QString() : QStringLiteral("\\1"));
    return text;
}

// The value of one mark, as HTML.
QString markValue(const QString& mark, const TextScope& scope)
{
    // Generated blocks are looked up first, by the whole mark, and go in as raw HTML; a circuit's
    // values are escaped at the end.
    if (const auto block = scope.blocks.find(mark); block != scope.blocks.end())
        return block.value();
    QStringList path = mark.split(u'.');
    if (path.size() >= 2 && path[0] == u"roteiro" && path.size() == 2)
        return LabNumber(scope.examples, path[1]);
    // A third part that is no number becomes 0, which ExerciseNumber never matches, so it throws.
    if (path.size() >= 2 && path[0] == u"exercicio" && path.size() <= 3)
        return ExerciseNumber(path[1], path.size() == 3 ? path[2].toInt() : 1);

    const ExampleCircuit* example = scope.example;
    const CircuitParams* circuit = scope.circuit;
    CircuitParams named;
    // The path is shortened until only the value's name is left. {inversor.pergunta.Vo} finds the
    // example, takes its circuit, applies the question's change and leaves Vo. {pergunta.Vo} skips
    // this branch and takes the scope's question, and a bare {Vo} keeps the scope's circuit.
    if (path.size() >= 2 && path[0] != u"pergunta") {
        example = findExample(scope.examples, path[0]);
        if (example == nullptr)
            fail(QStringLiteral("no example named ") + path[0] + QStringLiteral(" in {") + mark + u'}');
        named = example->params;
        path.removeFirst();
        if (path.size() >= 2 && path[0] == u"pergunta") {
            named = Changed(named, example->question);
            path.removeFirst();
        } else if (path.size() >= 2 && path[0] == u"bancada") {
            const BenchCircuit* bench = nullptr;
            for (const BenchCircuit& b : kBenchCircuits) {
                if (QLatin1String(b.example) == QLatin1String(example->fileName))
                    bench = &b;
            }
            if (bench == nullptr)
                fail(QStringLiteral("no bench circuit for ") + QLatin1String(example->fileName));
            named = Changed(named, bench->change);
            path.removeFirst();
        }
        // The pointer is to a local, so named has to be declared outside this branch to live until
        // MarkValue reads it.
        circuit = &named;
    } else if (path.size() == 2) {
        circuit = scope.question;
        path.removeFirst();
    }
    // Catches both a path with parts left over and a scope that brings no circuit or question for
    // the mark.
    if (path.size() != 1 || circuit == nullptr)
        fail(QStringLiteral("the mark {") + mark + QStringLiteral("} has no circuit here"));
    return MarkValue(path[0], *circuit, example ? fileName(*example) : QString()).toHtmlEscaped();
}

} // namespace

// The number is the example's place in the span, counted from 1: the third gives "9.3". Reordering
// the examples renumbers the roteiros.
QString LabNumber(std::span<const ExampleCircuit> examples, const QString& name)
{
    const ExampleCircuit* e = findExample(examples, name);
    if (e == nullptr)
        fail(QStringLiteral("no roteiro on ") + name);
    return QStringLiteral("%1.%2").arg(kLabSection).arg(e - examples.data() + 1);
}

// The number is the place among all exercises, while nth counts only those on this example. If
// these stand at indices 0 and 3, nth 2 gives "4". An nth below 1 or past the last one throws.
QString ExerciseNumber(const QString& example, int nth)
{
    int seen = 0;
    for (std::size_t k = 0; k < kExercises.size(); ++k) {
        if (QLatin1String(kExercises[k].example) == example && ++seen == nth)
            return QString::number(k + 1);
    }
    fail(QStringLiteral("no exercise %1 on %2").arg(nth).arg(example));
}

QString TextFile(const QString& path)
{
    QFile file(QStringLiteral(":/texto/") + path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("the manual has no text ") + path);
    return QString::fromUtf8(file.readAll());
}

QMap<QString, QString> Phrases()
{
    return TextParts(TextFile(QStringLiteral("frases.html")));
}

QString PhraseText(const QString& name)
{
    const QMap<QString, QString> phrases = Phrases();
    const auto found = phrases.find(name);
    if (found == phrases.end())
        fail(QStringLiteral("no phrase ") + name);
    // Going through a fragment drops tags and decodes entities; simplified() then turns line
    // breaks and runs of blanks into single spaces.
    return QTextDocumentFragment::fromHtml(found.value()).toPlainText().simplified();
}

QMap<QString, QString> TextParts(const QString& text)
{
    static const QRegularExpression part(QStringLiteral("^<!-- ([a-z-]+) -->$"), QRegularExpression::MultilineOption);
    QMap<QString, QString> parts;
    QString name;
    qsizetype from = -1;
    // The loop makes one pass more than there are separators, to store the last part up to the
    // text's end. While from is -1 nothing is stored, which drops the header.
    for (auto it = part.globalMatch(text);; ) {
        const bool more = it.hasNext();
        const QRegularExpressionMatch m = more ? it.next() : QRegularExpressionMatch();
        if (from >= 0) {
            if (parts.contains(name))
                fail(QStringLiteral("the part ") + name + QStringLiteral(" twice"));
            parts[name] = text.mid(from, (more ? m.capturedStart() : text.size()) - from).trimmed();
        }
        if (!more)
            break;
        name = m.captured(1);
        from = m.capturedEnd();
    }
    return parts;
}

QString Fill(const QString& text, const TextScope& scope)
{
    static const QRegularExpression mark(QStringLiteral("\\{([A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)*)\\}"));
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"), QRegularExpression::DotMatchesEverythingOption);
    // Editions come before marks because {professor} itself has the form of a mark. Marks in the
    // dropped edition or in comments are thus never looked up.
    QString source = keepEdition(text, scope.edition);
    source.remove(comment);
    QString html;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(source); it.hasNext();) {
        const auto m = it.next();
        html += source.mid(from, m.capturedStart() - from);
        // Values go into html, not source, so a brace inside one is neither filled again nor
        // caught by the check below.
        html += markValue(m.captured(1), scope);
        from = m.capturedEnd();
    }
    html += source.mid(from);
    // A value may hold a brace of its own only in a generated block; the
    // text around the marks must hold none.
    QString left = source;
    // For example, {{Vo}} leaves {} here and throws, as does a closing edition mark without its
    // opening.
    left.remove(mark);
    if (left.contains(u'{') || left.contains(u'}'))
        fail(QStringLiteral("a brace left in: ") + text.left(200));
    return html.trimmed();
}

} // namespace ombrix::manual
