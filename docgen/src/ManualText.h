// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The manual's Portuguese text, kept in HTML files of its own under
// docgen/texto/ (Qt's rich-text subset), and the marks in braces that the
// generator fills in it:
//   {Vo}                      a mark of Lesson.h for the circuit the text is
//                             about (a roteiro's example, an exercise's
//                             circuit)
//   {pergunta.Vo}             the same for the circuit of a roteiro's
//                             question
//   {inversor.Vo}             the same for a named example, and
//   {inversor.pergunta.Vo}    for that example's question
//   {diferencial-desbalanceado.bancada.Vo}  for the circuit its bench box
//                             builds (kBenchCircuits)
//   {roteiro.inversor}        the number of that example's roteiro, "9.1"
//   {exercicio.inversor}      the number of the first exercise on it, and
//   {exercicio.inversor.2}    of the second
//   {tabela-campos}           a block the generator makes (a table, a figure)
//   {professor} ... {/professor}  text for the teacher's edition only
//   {aluno} ... {/aluno}          text for the student's edition only
// A mark the generator does not know, or a brace left over, throws
// std::runtime_error, so that a slip stops the build.

#include "Examples.h"

#include <QMap>
#include <QString>

#include <span>

namespace ombrix::manual {

enum class Edition;

// What the marks of one text stand for.
struct TextScope {
    Edition edition;
    std::span<const ExampleCircuit> examples;
    const ExampleCircuit* example = nullptr; // whose file {file} names
    const CircuitParams* circuit = nullptr;  // of the bare marks
    const CircuitParams* question = nullptr; // of the pergunta. marks
    QMap<QString, QString> blocks;           // generated HTML, by name
};

// The number of the roteiros' section: roteiro 9.1 is the first example's.
inline constexpr int kLabSection = 9;

// The roteiros: one on each example, and the oscilloscope's after them,
// on the inversor.
inline constexpr std::size_t kRoteiroCount = kExampleCount + 1;

// The roteiro number of an example, "9.3"; the number of the nth exercise
// on an example, "4".
QString LabNumber(std::span<const ExampleCircuit> examples, const QString& name);
QString ExerciseNumber(const QString& example, int nth = 1);

// The phrase table, texto/frases.html: the short phrases of the tables, the
// frames and the labels, by name, as written (TextParts of the file).
QMap<QString, QString> Phrases();

// One phrase of the table as plain text, for a rule that looks for it in
// the laid-out text ("Resposta:"); a name the table lacks throws
// std::runtime_error.
QString PhraseText(const QString& name);

// The labels the layout rules look for, by their names in the phrase
// table: the note for the teacher, the answer, the worked calculation, what
// the program shows, and the names of the roteiros' and the activity's
// sections. The texts write them as marks ({rotulo-resposta}) filled from
// the table, so that a label reworded there keeps its rule.
inline constexpr const char* kLabels[] = {"rotulo-nota",   "rotulo-resposta", "rotulo-calculo",
                                          "rotulo-mostra", "secao-roteiros",  "secao-atividade"};

// The text of a file under docgen/texto/, by its path there.
QString TextFile(const QString& path);

// The parts of a text split by lines "<!-- name -->": name to HTML. What
// comes before the first part is its header and is dropped.
QMap<QString, QString> TextParts(const QString& text);

// The text with its edition's blocks kept, the other edition's dropped and
// every mark filled (the circuit's values HTML-escaped).
QString Fill(const QString& text, const TextScope& scope);

} // namespace ombrix::manual
