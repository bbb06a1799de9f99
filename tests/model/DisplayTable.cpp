// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Prints, one line each, what the model makes of a long, fixed series of
// circuits: both displays, the two flags, and the exact bits of both
// voltages. Two builds of the model that compute alike print the same bytes,
// whatever their real type, compiler or machine, so the series is compared
// across them (tests/model/same-displays.sh).
//   display_table COUNT [FIRST]
// The series mixes circuits over the whole 32-bit range of every field
// (negative resistances as typed), classroom-sized circuits, small dividers
// and gains whose results sit on or next to a display rounding tie, and bare
// ties of the display itself. One circuit in 512 of the first two kinds
// also prints the oscilloscope's view of it, for each driven input: the
// straight part, its slope and corners, and the points table's texts.

#include "Circuit.h"
#include "Oscilloscope.h"
#include "OscilloscopeText.h"

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace ombrix;

// SplitMix64: the same numbers on every platform, seeded by the index, so
// any stretch of the series can be printed alone.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

struct Draw {
    std::uint64_t state;
    std::uint64_t next() { return state = mix(state); }
    std::int32_t any() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(next())); }
    std::int32_t upTo(std::uint32_t n) { return static_cast<std::int32_t>(next() % (n + 1ULL)); }
    std::int32_t signedUpTo(std::uint32_t n) { return (next() & 1) ? -upTo(n) : upTo(n); }
    // 0, or a magnitude spread evenly over the decades up to 10^9.
    std::int32_t resistor()
    {
        if (next() % 16 == 0)
            return 0;
        std::uint32_t bound = 1;
        for (std::uint64_t decades = next() % 10; decades > 0; --decades)
            bound *= 10;
        return 1 + upTo(bound - 1);
    }
};

CircuitParams anyCircuit(Draw& d)
{
    return {d.any(), d.any(), d.any(), d.any(), d.any(), d.any(), d.any(), d.any()};
}

CircuitParams classroomCircuit(Draw& d)
{
    CircuitParams p;
    p.Vi1 = d.signedUpTo(30000);
    p.Vi2 = d.signedUpTo(30000);
    p.LimInf = -d.upTo(10000);
    p.LimSup = d.upTo(10000);
    p.R1 = d.resistor();
    p.Rf = d.resistor();
    p.R2 = d.resistor();
    p.Rx = d.resistor();
    return p;
}

// Small values whose quotients land on ties of the 0.0001 V display.
CircuitParams tieCircuit(Draw& d)
{
    CircuitParams p;
    p.Vi1 = d.signedUpTo(2000);
    p.Vi2 = d.signedUpTo(2000);
    p.LimInf = -10000;
    p.LimSup = 10000;
    p.R1 = d.upTo(64);
    p.Rf = d.upTo(64);
    p.R2 = d.upTo(16);
    p.Rx = d.upTo(16);
    return p;
}

// The exact value as a 64-bit significand and a power of two, written the
// same way whatever the printf of the platform makes of long doubles.
std::string bits(const Real& volts)
{
    const long double x = toLongDouble(volts);
    if (x != x)
        return "nan";
    if (x == 0)
        return std::signbit(x) ? "-0" : "0";
    int exponent = 0;
    const long double fraction = std::frexp(std::fabs(x), &exponent); // in [0.5, 1)
    const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%016" PRIx64 "p%d", x < 0 ? "-" : "", significand, exponent - 64);
    return buf;
}

// The oscilloscope's X-Y view of a circuit, driven at each input with a
// 2 V sine: the table's texts are folded into one FNV-1a hash.
std::string oscilloscope(const CircuitParams& p)
{
    std::string text = " | osc";
    for (const DrivenInput input : {DrivenInput::Vi1, DrivenInput::Vi2}) {
        XYView v;
        v.transfer = TransferOf(p, input);
        v.range = Swing(p, Generator{Waveform::Senoidal, 2000, 1000, input});
        const Transfer& t = v.transfer;
        text += std::string(" ") + InputName(input) + (t.dependsOnInput ? " d" : " -") + bits(t.slope);
        if (t.hasLinear)
            text += " [" + std::to_string(t.linearFrom) + "," + std::to_string(t.linearTo) + "]";
        for (const Corner* c : {&t.upper, &t.lower}) {
            if (c->reached)
                text += " " + MillivoltsText(c->input, ",") + "=" + bits(c->input);
        }
        std::uint64_t hash = 0xcbf29ce484222325ULL;
        for (const CurvePoint& row : TablePoints(p, v)) {
            for (const char ch : PointText(row, input, ","))
                hash = (hash ^ static_cast<unsigned char>(ch)) * 0x100000001b3ULL;
        }
        char buf[24];
        std::snprintf(buf, sizeof buf, " #%016" PRIx64, hash);
        text += buf;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fputs("usage: display_table COUNT [FIRST]\n", stderr);
        return 2;
    }
    const std::uint64_t count = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t first = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : 0;
    std::string line;
    for (std::uint64_t i = first; i < first + count; ++i) {
        Draw d{i};
        line.clear();
        if (i % 8 == 7) {
            // A bare display tie: (2k + 1) / 20000 V.
            const std::int64_t k = static_cast<std::int64_t>(d.next() % 2000000001ULL) - 1000000000;
            const Real volts = static_cast<Real>(2 * k + 1) / 20000;
            line = "tie " + std::to_string(k) + ' ' + FormatVolts(volts, ",") + ' ' + bits(volts);
        } else {
            const CircuitParams p = i % 4 == 0 ? anyCircuit(d) : i % 4 == 1 ? classroomCircuit(d) : tieCircuit(d);
            const CircuitResult r = EvaluateCircuit(p);
            char head[160];
            std::snprintf(head, sizeof head, "%" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32
                          " %" PRId32 " %" PRId32 " %" PRId32 " | ",
                          p.Vi1, p.Vi2, p.LimInf, p.LimSup, p.R1, p.Rf, p.R2, p.Rx);
            line = head + FormatVolts(r.Vx, ",") + ' ' + FormatVolts(r.Vo, ",") + (r.Saturated ? " S" : " -") +
                   (r.ShortCircuitVi2 ? "C " : "- ") + bits(r.Vx) + ' ' + bits(r.Vo);
            if (i % 1024 < 2)
                line += oscilloscope(p);
        }
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
