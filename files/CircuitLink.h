// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A circuit in a web address, for the browser's page: what follows the "#",
// which the browser never sends to a server.
//
//   c=0_500_-15_15_1000_10000_1000_1000&t=Amplificador+inversor
//       the eight values as a circuit file's body holds them, in the field
//       order, with "_" between them; and a title, "+" standing for a
//       blank. Both may be percent-encoded (UTF-8 in the title).
//   exemplo=inversor
//       one of the example circuits, by the name of its file.
//
// A circuit link is opened as a circuit file is: its values, as text, make
// the body of a stamped file, which the circuit file reader reads (the same
// stamp and body rules, the same range rule, the same errors). Whatever the
// address holds is only text: nothing in it is ever run or taken as markup.

#include "Circuit.h"
#include "Examples.h"
#include "Oscilloscope.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ombrix {

// Longer fragments are refused before anything is read from them: a circuit
// link is about a hundred characters.
inline constexpr std::size_t kLinkMaxLength = 2048;
// A title keeps at most this many characters.
inline constexpr std::size_t kLinkTitleMaxLength = 80;

struct CircuitLink {
    enum class Kind {
        Nothing, // no fragment: the program starts as always
        Circuit, // file holds a circuit file to open
        Example, // example names one of the example circuits
        Refused, // message says why, and nothing is opened
    };
    Kind kind = Kind::Nothing;
    std::string file;    // Circuit: a whole circuit file, its bytes
    std::string title;   // Circuit: the title, cleaned (CleanLinkTitle); may be empty
    const ExampleCircuit* example = nullptr; // Example
    std::string message; // Refused: in Portuguese, UTF-8
};

// Reads a fragment, with or without its "#". Parameters are split at "&",
// a name from its value at the first "="; the first "exemplo" or, failing
// it, the first "c" decides; other names are ignored. A "%" followed by two
// hexadecimal digits stands for that byte; any other "%" is itself.
CircuitLink ReadCircuitLink(std::string_view fragment,
                            std::span<const ExampleCircuit> examples = kExampleCircuits);

// The fragment (without "#") of a link to the given circuit and title, the
// values written as a save writes them. Only letters, digits, "-", "_",
// "~" and "+" (for a blank) are written as they are: the link survives a
// chat message and needs no quoting in HTML.
std::string MakeCircuitLink(const CircuitParams& params, std::string_view title);

// A title as text fit to show: UTF-8 (a byte that is not replaced by
// U+FFFD), without control or direction-changing characters (each becomes a
// blank) or invisible ones inside a word and tag characters (left out),
// blanks run together and trimmed, at most kLinkTitleMaxLength characters.
std::string CleanLinkTitle(std::string_view text);

// The oscilloscope in the same link, beside the circuit:
//
//   osc=yt or osc=xy
//       opens the oscilloscope in that mode;
//   ger=senoidal_2000_1000_vi1
//       the generator: its waveform (senoidal, triangular, quadrada), its
//       amplitude in mV of peak (0 to kMaxAmplitude), its frequency in Hz
//       (1 to kMaxFrequency) and the input it drives (vi1, vi2), with "_"
//       between them. Names in either case; numbers in decimal digits.
//
// A malformed value is refused with a message and the rest of the link is
// taken as it is: the circuit opens, and the oscilloscope opens, or keeps
// its generator, as the other parameter says.
enum class OscilloscopeMode { Closed, YT, XY };

struct OscilloscopeLink {
    OscilloscopeMode mode = OscilloscopeMode::Closed;
    std::optional<Generator> generator; // from ger, when it is well formed
    std::string message;                // a refusal, in Portuguese (UTF-8); empty when none
};

OscilloscopeLink ReadOscilloscopeLink(std::string_view fragment);

// The parameters (without a leading "&") that show the oscilloscope as it
// is, to follow a circuit link; empty while it is closed.
std::string MakeOscilloscopeLink(OscilloscopeMode mode, const Generator& generator);

} // namespace ombrix
