// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The figures of the lesson texts, worked out by the circuit model. A text
// names them by marks in braces (ManualText.h says how a mark picks its
// circuit); each mark stands for a quantity of one circuit:
//   {Vi1} {Vi2} {LimInf} {LimSup} {R1} {Rf} {R2} {Rx}  the fields, with units
//   {u1} {u2}        the inputs in volts
//   {Vx} {Vo}        what the program displays
//   {out}            the output before limiting
//   {Ginv} {Gni}     the gains −Rf/R1 and 1 + Rf/R1
//   {GinvPerMv}      −Rf/R1 in volts per millivolt of Vi1
//   {RfR1} {RxR2}    the ratios Rf/R1 and Rx/R2
//   {Kdiv} {Gtot}    Rx/(R2 + Rx), and the gain from Vi2 to Vo through it
//   {nVsat}          LimSup/(Rf/R1) in nanovolts: how far apart the inputs
//                    need be for the output to reach LimSup
//   {RxE24}          the resistor of the E24 series nearest to Rx
//   {RxMatch}        the Rx that balances a differential amplifier, R2 · Rf/R1
//   {dV} {GdV}       Vi2 − Vi1, and Rf/R1 times it, in millivolts
//   {Vcm} {Vd}       the common-mode voltage (u1 + u2)/2, the differential
//                    voltage u2 − u1
//   {Acm}            the common-mode gain Vo/Vcm (both inputs equal)
//   {Ad}             the differential gain Vo/Vd with no common mode
//   {AdVi1} {AdVi2}  opposite inputs, half the common-mode input each,
//                    that measure Ad with no common mode
//   {AcmTol}         the worst |Acm| with four resistors each 1 % off
//   {AcmMeter}       the |Acm| left by four resistors matched with a
//                    3½-digit meter, one count in a thousand each
//   {VoCMRR741}      the output error of an LM741C's own rejection (70 dB
//                    at the least) of the common-mode voltage Vx, to a
//                    tenth of a millivolt
//   {CMRRdBbenchMin} {CMRRdBbenchMax} the rejection a bench may measure
//                    with both errors, in whole decibels
//   {VoBenchNear} {VoBenchFar} the output a bench may measure with both
//                    errors, in whole millivolts: nearest to zero, farthest
//   {CMRR} {CMRRdB}  the common-mode rejection ratio |Ad/Acm|, and in dB
//   {CMRRdBmin} {CMRRdBmax} the answer's accepted range: the rejection in
//                    dB to a tenth, a tenth below and above
//   {I1}             the current in R1, from Vi1 towards the inverting input
//   {Sat}            whether “Saturado” blinks
//   {VrealSide}      "positiva" or "negativa": the saturation a real
//                    amplifier goes to when Vi1 drives its inverting input
//                    directly; {VrealLim}: the model's limit on that side
//   {kneeBefore}     the millivolt below {knee}
//   {knee} {kneeNext} the largest Vi1 from 0 up that leaves the output
//                    unclamped, and the next millivolt; {VoKnee} {SatKnee}
//                    {VoKneeNext} {SatKneeNext}: what the program shows there
//   {kneeDown}       the smallest Vi1 from 0 down that leaves the output
//                    unclamped
//   {Vi2VxVi1}       the Vi2 that puts Vx, through R2 and Rx, at Vi1
//   {file}           the example's file name

#include "Circuit.h"

#include <QString>

namespace ombrix::manual {

// The sweep of the transfer-curve activity, in millivolts of Vi1.
inline constexpr std::int32_t kSweepFromMv = -2000, kSweepToMv = 2000, kSweepStepMv = 250;

// The resistor of the E24 series nearest to a value, in ohms.
std::int64_t NearestE24(std::int32_t ohms);

// A number as the text writes it: decimal comma, the typographic minus, at
// most four decimals, and the digits in groups of three from 10 000 on.
QString Number(Real value);

// The circuit with the inputs that measure its Ad ({AdVi1}, {AdVi2}):
// opposite, of the same size, half its common-mode input.
CircuitParams DifferentialProbe(CircuitParams p);

// The value of one mark (its name without the braces) for the circuit, as
// plain text. An unknown mark, or one that makes no sense for the circuit,
// throws std::runtime_error, so that a slip stops the build.
QString MarkValue(const QString& name, const CircuitParams& circuit, const QString& file);

} // namespace ombrix::manual
