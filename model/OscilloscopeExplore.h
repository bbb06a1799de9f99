// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// Walking the oscilloscope's screen with the keys: the places the cursor
// stops at, what each says, the sentence said before the whole curve plays,
// and the list of the keys, in Portuguese (UTF-8). In X-Y the cursor steps
// along the driven input by the points table's step; in Y-T along the time
// by a tenth of a division. Every number through FormatVolts with the
// user's separator.

#include "Oscilloscope.h"
#include "Sonification.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrix {

// One place of the cursor: where it lies along the screen (the driven input
// in mV in X-Y, the time in ns in Y-T) and the stage's evaluation there.
struct ExplorePlace {
    std::int64_t x = 0;
    CurvePoint point;
};

inline constexpr int kStepsPerDivision = 10; // Y-T
inline constexpr int kPageSteps = 10;

// The places of the X-Y view (the points table's) and of the Y-T view (a
// tenth of a division apart, from the trigger to the screen's right end).
std::vector<ExplorePlace> XYPlaces(const CircuitParams& params, const XYView& view);
std::vector<ExplorePlace> YTPlaces(const CircuitParams& params, const Generator& generator,
                                   std::int64_t timePerDivision);

// The place nearest x (places not empty).
std::size_t NearestPlace(const std::vector<ExplorePlace>& places, std::int64_t x);

// Where a step of by places leads, among count (not 0), clamped to the
// ends: the first step (no place, not monitoring) to start itself (the
// operating point's place in X-Y, the trigger in Y-T); a step out of the
// monitor mode from start in X-Y; otherwise from at.
std::size_t SteppedPlace(std::size_t count, std::optional<std::size_t> at, std::size_t start, bool monitoring,
                         bool xy, std::ptrdiff_t by);

// What a place says: "Vi1 -1,2 V, Vo 12 V, saturado"; in Y-T the time
// first: "t 0,4 ms, Vi1 1 V, Vo -10 V".
std::string PlaceText(const ExplorePlace& place, bool xy, DrivenInput input, std::string_view separator);

// Said before the whole curve plays: "Curva de Vo contra Vi1, de -2 V a
// 2 V: saturada em 15 V até -1,5 V; desce com ganho -10 V/V até 1,5 V;
// saturada em -15 V até 2 V."
std::string XYSweepSentence(const XYView& view, const CircuitParams& params, std::string_view separator);
std::string YTSweepSentence(const YTView& view, std::string_view separator);

// The curves to be heard: X-Y the input in mV with a tick each volt, Y-T
// the time in ns with a tick each division.
SoundCurve XYSoundCurve(const XYView& view, const CircuitParams& params);
SoundCurve YTSoundCurve(const CircuitParams& params, const Generator& generator, std::int64_t timePerDivision);

// The keys of the screen, once for the window, its description and the
// manual.
inline constexpr std::string_view kPlotKeysText =
    "Teclas na tela: setas esquerda e direita, um passo; Page Down e Page Up, dez passos; Home e End, as "
    "pontas; Espaço ou P, toca a curva; S, para o som; M, segue o ponto de operação; D, repete a descrição; "
    "H, diz as teclas; O, liga ou desliga o som; Esc para o som que toca, ou fecha a janela.";

// What the keys and the sound say besides the points.
inline constexpr std::string_view kSoundStoppedText = "Som parado";
inline constexpr std::string_view kSoundOnText = "Som ligado";
inline constexpr std::string_view kSoundOffText = "Som desligado";
inline constexpr std::string_view kSoundOffHintText = "Som desligado: a tecla O liga.";
inline constexpr std::string_view kSoundKeyText = "A tecla O liga ou desliga o som.";
inline constexpr std::string_view kNoSoundOutputText =
    "Sem saída de som neste computador; as teclas continuam dizendo cada ponto.";
inline constexpr std::string_view kNoPointsToPlayText = "A curva não tem pontos para tocar.";
// A screen with no curve on it as a slider reads it: the description says why.
inline constexpr std::string_view kNoCurveText = "Sem curva na tela";
inline constexpr std::string_view kFollowingText = "Segue o ponto de operação. ";
inline constexpr std::string_view kOperatingPointText = "Ponto de operação: ";
inline constexpr std::string_view kNotFollowingText = "Deixa de seguir o ponto de operação";

// The whole curve's length when it plays, and the silence before it for a
// sentence of this many characters (a screen reader at its default rate
// says some ten of ours a second).
inline constexpr double kCurveSweepSeconds = 3;
double SweepLeadSeconds(std::size_t characters);

} // namespace ombrix
