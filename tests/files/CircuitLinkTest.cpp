// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "CircuitBody.h"
#include "CircuitLink.h"
#include "IntText.h"
#include "UArquivo.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <climits>
#include <optional>
#include <string>

using namespace ombrix;

namespace {

using Values = std::array<std::int32_t, kFieldCount>;
// Checks the link fragments that carry a circuit, an example's name or the oscilloscope's
// settings. ReadCircuitLink sorts a fragment into Nothing, Circuit, Example or Refused; a Circuit
// carries the bytes of a stamped file, which open() takes through the file-reading steps. A bad
// number therefore does not refuse the link: it shows up as an error on opening, after the values
// before it are stored. ReadOscilloscopeLink reads its own parameters from the same fragment and
// reports trouble in a message of its own. The writing functions are checked against exact text
// and by reading their output back.
constexpr std::int32_t kUntouched = 777;
// Written out in full because a shorter list would leave the remaining elements at 0, which is
// also a real value.
constexpr Values kAllUntouched = {kUntouched, kUntouched, kUntouched, kUntouched,
                                  kUntouched, kUntouched, kUntouched, kUntouched};

// What the window's fields hold after a link is opened as "Abrir" opens a
// file, and the error the open ended with, if any.
struct Opened {
    Values values = kAllUntouched;
    // Empty when the open went through to the end.
    std::optional<std::string> error;
};

// The bytes become text, the stamp is taken off, and the lines left are applied one at a time. The
// callback writes straight into the result, so the values stored before an error are still there
// when it is caught. Another kind of exception is not caught here and fails the test.
Opened open(const CircuitLink& link)
{
    Opened opened;
    try {
        ApplyCircuitBody(BodyFromStampedText(TextFromFileBytes(link.file)),
                         [&](std::size_t k, std::int32_t v) { opened.values.at(k) = v; });
    } catch (const EConvertError& e) {
        opened.error = e.what();
    }
    return opened;
}

// Goes through kFields so that the order is that of the indexes handed to the callback in open().
// Nothing is clamped, so a comparison with opened values holds only for a circuit already within
// the ranges.
Values valuesOf(const CircuitParams& p)
{
    Values v{};
    for (std::size_t k = 0; k < kFieldCount; ++k)
        v[k] = p.*kFields[k].member;
    return v;
}

} // namespace

TEST(CircuitLink, EveryExampleComesBackWithItsTitle)
{
    for (const ExampleCircuit& e : kExampleCircuits) {
        SCOPED_TRACE(e.fileName);
        const std::string fragment = MakeCircuitLink(e.params, e.title);
        // Short enough for a chat message with the site's address before it.
        EXPECT_LE(fragment.size() + 1, 120u) << fragment;
        // The characters allowed are ASCII, so an accented letter in a title must come out
        // percent-encoded. The cast is needed because isalnum is undefined for a negative char.
        for (const char c : fragment)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-_~+%&=").find(c) !=
                                                                            std::string_view::npos)
                << fragment;
        const CircuitLink link = ReadCircuitLink("#" + fragment);
        ASSERT_EQ(link.kind, CircuitLink::Kind::Circuit);
        EXPECT_EQ(link.title, e.title);
        const Opened opened = open(link);
        EXPECT_FALSE(opened.error);
        // Equality here also shows that the range rule changes nothing in the examples.
        EXPECT_EQ(opened.values, valuesOf(e.params));
    }
}

TEST(CircuitLink, WritesTheValuesAsASaveDoes)
{
    CircuitParams p = NewCircuit();
    p.Vi1 = INT_MIN;
    p.R1 = 2000000000; // typed, not yet clamped: written as read
    // The range rule is applied on reading, not on writing, so both extreme values appear as they
    // are. A title that is empty or made of blanks leaves out "&t=" altogether.
    EXPECT_EQ(MakeCircuitLink(p, ""), "c=-2147483648_0_-10000_10000_2000000000_1_1_1");
    EXPECT_EQ(MakeCircuitLink(p, "  \t "), "c=-2147483648_0_-10000_10000_2000000000_1_1_1");
    EXPECT_EQ(MakeCircuitLink(NewCircuit(), "Comparador (ganho, 5%)"),
              "c=0_0_-10000_10000_1_1_1_1&t=Comparador+%28ganho%2C+5%25%29");
    // Left as they are, these three characters would be taken for the fragment's own punctuation,
    // and the title would end at the "&".
    EXPECT_EQ(MakeCircuitLink(NewCircuit(), "a&t=b#c"), "c=0_0_-10000_10000_1_1_1_1&t=a%26t%3Db%23c");
    EXPECT_EQ(MakeCircuitLink(NewCircuit(), "Saturação"), "c=0_0_-10000_10000_1_1_1_1&t=Satura%C3%A7%C3%A3o");

    // The longest link there can be is still read back whole.
    CircuitParams widest;
    // INT_MIN takes 11 characters, the most a 32-bit value can. Eight of them with seven
    // underscores and "c=" make 97.
    for (const FieldInfo& field : kFields)
        widest.*field.member = INT_MIN;
    std::string plugs;
    // Five characters more than a title may have, each of four bytes. The 80 that are kept take 12
    // characters each once encoded, 960 in all, so with the 97 for the values and 3 for "&t=" the
    // link has 1060 characters, within the limit of 2048.
    for (std::size_t i = 0; i < kLinkTitleMaxLength + 5; ++i)
        plugs += "\xF0\x9F\x94\x8C";
    const std::string longest = MakeCircuitLink(widest, plugs);
    EXPECT_LE(longest.size(), kLinkMaxLength);
    const CircuitLink link = ReadCircuitLink(longest);
    ASSERT_EQ(link.kind, CircuitLink::Kind::Circuit);
    EXPECT_EQ(link.title, plugs.substr(0, 4 * kLinkTitleMaxLength));
}

// Each address gives what the same content gives in a file: the fields up to
// the first bad line, and that line's error.
TEST(CircuitLink, OpensAsTheFileWithTheSameContent)
{
    // An underscore stands for a line end, and error is the whole message, or nullptr when the
    // open succeeds. In "c=1__3_4_5_6_7_8" the second value is an empty line, so only the 1 is
    // stored. The third value may not be above 0 and the fourth may not be below it, which is why
    // the plain run 1 to 8 comes back with 0 in third place.
    const struct {
        const char* fragment;
        Values values;
        const char* error;
    } cases[] = {
        {"c=1_2_-3_4_5_6_7_8", {1, 2, -3, 4, 5, 6, 7, 8}, nullptr},
        // The range rule, as on opening a file: negative resistances and
        // limits beyond the supplies are clamped, the inputs are not.
        {"c=-99999999_12_-20000_20000_-1000_1500000000_-1_-2", {-99999999, 12, -10000, 10000, 0, 1000000000, 0, 0},
         nullptr},
        {"c=1_2_3_4_5_6_7_8_9_x", {1, 2, 0, 4, 5, 6, 7, 8}, nullptr}, // lines after the eighth ignored
        // What the integer parse takes in a file: a plus sign, leading
        // blanks, hexadecimal, percent-encoded characters.
        {"c=+5_%2012_%2D5_$1F_0x10_1_1_1", {5, 12, -5, 31, 16, 1, 1, 1}, nullptr},
        // Truncated: the values it has, then an empty line.
        {"c=1_2", {1, 2, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched},
         "'' is not a valid integer value"},
        {"c=", kAllUntouched, "'' is not a valid integer value"},
        {"c", kAllUntouched, "'' is not a valid integer value"},
        {"c=1__3_4_5_6_7_8", {1, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched},
         "'' is not a valid integer value"},
        // Numbers beyond 32 bits, letters, decimal separators.
        {"c=2147483648_2_3_4_5_6_7_8", kAllUntouched, "'2147483648' is not a valid integer value"},
        {"c=1_99999999999999999999_3", {1, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched,
                                        kUntouched},
         "'99999999999999999999' is not a valid integer value"},
        {"c=abc_2", kAllUntouched, "'abc' is not a valid integer value"},
        {"c=1,5_2", kAllUntouched, "'1,5' is not a valid integer value"},
        {"c=1%2C5_2", kAllUntouched, "'1,5' is not a valid integer value"},
        {"c=1.5_2", kAllUntouched, "'1.5' is not a valid integer value"},
        {"c=12%20_2", kAllUntouched, "'12 ' is not a valid integer value"},
        // A "%" that encodes nothing is itself; "+" is not a blank here.
        {"c=%ZZ_2", kAllUntouched, "'%ZZ' is not a valid integer value"},
        {"c=5%", kAllUntouched, "'5%' is not a valid integer value"},
        {"c=%3Cscript%3Ealert(1)%3C%2Fscript%3E", kAllUntouched,
         "'<script>alert(1)</script>' is not a valid integer value"},
        // Line ends and Ctrl-Z inside a value work as in a file.
        {"c=1%0D%0A2_-3_4_5_6_7_8", {1, 2, -3, 4, 5, 6, 7, 8}, nullptr},
        // A lone LF is no line end, and the line is read without it.
        {"c=1%0A2_3", {12, 3, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched},
         "'' is not a valid integer value"},
        {"c=1_2_%1A3_4_5_6_7_8", {1, 2, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched, kUntouched},
         "'' is not a valid integer value"},
        // The first "c" counts; other names are ignored.
        {"x=1&c=1_2_3_4_5_6_7_8&c=9_9_9_9_9_9_9_9&t=T", {1, 2, 0, 4, 5, 6, 7, 8}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const CircuitLink link = ReadCircuitLink(c.fragment);
        // Holds for a bare "c" too: once the name is there the link counts as a circuit, and what
        // is wrong with its values is left to the opening.
        ASSERT_EQ(link.kind, CircuitLink::Kind::Circuit);
        const Opened opened = open(link);
        EXPECT_EQ(opened.values, c.values);
        // value_or turns a missing error into a readable mismatch instead of reading an empty
        // optional.
        if (c.error)
            EXPECT_EQ(opened.error.value_or("no error"), c.error);
        else
            EXPECT_FALSE(opened.error) << *opened.error;
    }
}

TEST(CircuitLink, ExamplesByName)
{
    // Names match without regard to case, with or without ".obx1", and after percent-decoding. The
    // name quoted in a refusal is cleaned first, but the one looked up is not: "inversor%00" is
    // refused, though its message shows plain “inversor”. A name with no match is quoted as text,
    // markup included, and a long one is cut with an ellipsis. A fragment with neither "exemplo"
    // nor "c" gets the other message.
    const struct {
        const char* fragment;
        const char* example; // nullptr: refused
        const char* message;
    } cases[] = {
        {"exemplo=inversor", "inversor", nullptr},
        {"#exemplo=curto-vi2", "curto-vi2", nullptr},
        {"exemplo=Nao-Inversor", "nao-inversor", nullptr},
        {"exemplo=seguidor.obx1", "seguidor", nullptr},
        {"exemplo=%73eguidor", "seguidor", nullptr},
        {"exemplo=inversor&c=1_2_3_4_5_6_7_8", "inversor", nullptr}, // the example wins
        {"exemplo=xyz", nullptr, "O Ombrix não tem um exemplo chamado “xyz”; o circuito na janela não mudou."},
        {"exemplo=", nullptr, "O Ombrix não tem um exemplo chamado “”; o circuito na janela não mudou."},
        {"exemplo=inversor%00", nullptr, "O Ombrix não tem um exemplo chamado “inversor”; o circuito na janela não mudou."},
        {"exemplo=%3Cimg+src%3Dx%3E", nullptr,
         "O Ombrix não tem um exemplo chamado “<img src=x>”; o circuito na janela não mudou."},
        {"exemplo=aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", nullptr,
         "O Ombrix não tem um exemplo chamado “aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa…”; o circuito na janela não "
         "mudou."},
        {"inversor", nullptr, "Este link não traz um circuito do Ombrix; o circuito na janela não mudou."},
        {"t=Sem+valores", nullptr, "Este link não traz um circuito do Ombrix; o circuito na janela não mudou."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const CircuitLink link = ReadCircuitLink(c.fragment);
        // The ASSERT on the kind comes before link.example is followed, since a refused link has
        // no example to point to.
        if (c.example) {
            ASSERT_EQ(link.kind, CircuitLink::Kind::Example);
            EXPECT_STREQ(link.example->fileName, c.example);
        } else {
            ASSERT_EQ(link.kind, CircuitLink::Kind::Refused);
            EXPECT_EQ(link.message, c.message);
        }
    }
}

TEST(CircuitLink, NothingOrTooLong)
{
    // An address with no fragment is an ordinary visit, so it gives Nothing and not a refusal.
    EXPECT_EQ(ReadCircuitLink("").kind, CircuitLink::Kind::Nothing);
    EXPECT_EQ(ReadCircuitLink("#").kind, CircuitLink::Kind::Nothing);

    const std::string values = "c=1_2_3_4_5_6_7_8&t=";
    // Filled to exactly the limit: 20 characters of values and names, then 2028 letters. The "#"
    // put before it does not count towards the limit. The link is accepted and its title is cut to
    // 80 characters, so the two limits work separately.
    const std::string longest = values + std::string(kLinkMaxLength - values.size(), 'a');
    const CircuitLink kept = ReadCircuitLink("#" + longest);
    ASSERT_EQ(kept.kind, CircuitLink::Kind::Circuit);
    EXPECT_EQ(kept.title, std::string(kLinkTitleMaxLength, 'a'));
    EXPECT_EQ(open(kept).values, (Values{1, 2, 0, 4, 5, 6, 7, 8}));

    // One character more refuses the whole link, even though its values are good.
    const CircuitLink tooLong = ReadCircuitLink(longest + "a");
    ASSERT_EQ(tooLong.kind, CircuitLink::Kind::Refused);
    EXPECT_EQ(tooLong.message, "Este link é longo demais para trazer um circuito do Ombrix (mais de 2048 "
                               "caracteres); o circuito na janela não mudou.");
    EXPECT_EQ(ReadCircuitLink("c=" + std::string(100000, '9')).kind, CircuitLink::Kind::Refused);
}

TEST(CircuitLink, TitlesAreCleanText)
{
    // Here "+" is a blank, unlike in the values, where it is a sign. Broken UTF-8 gives one U+FFFD
    // for each bad byte: "%E0%A4", a sequence cut off after two bytes, gives two, and the three
    // bytes of an encoded surrogate give three. Controls turn into blanks, which then merge and
    // are trimmed at the ends, so "a%00" would end in plain "a".
    const struct {
        const char* encoded; // the t= value
        const char* title;
    } cases[] = {
        {"Amplificador+inversor", "Amplificador inversor"},
        {"Amplificador%20inversor", "Amplificador inversor"},
        {"Satura%C3%A7%C3%A3o", "Saturação"},
        {"Satura%c3%a7%c3%a3o", "Saturação"},
        {"Satura\xC3\xA7\xC3\xA3o", "Saturação"}, // not encoded
        // Markup and script are only text: the page never reads a title as HTML.
        {"%3Cimg+src%3Dx+onerror%3Dalert(1)%3E", "<img src=x onerror=alert(1)>"},
        {"%3Cscript%3Ealert('x')%3C/script%3E", "<script>alert('x')</script>"},
        // Controls and direction overrides become blanks, blanks run together.
        {"a%0D%0Ab%09c%00d", "a b c d"},
        {"+++a+++b+++", "a b"},
        {"%E2%80%AEevil%E2%80%AC", "evil"},
        {"a%C2%85b%E2%80%A8c", "a b c"},
        {"a%D8%9Cb", "a b"}, // the Arabic letter mark
        // Invisible characters inside a word and tag characters are left out.
        {"Ampli%C2%ADficador", "Amplificador"},   // soft hyphen
        {"in%E1%A0%8Eversor", "inversor"},        // Mongolian vowel separator
        {"a%CD%8Fb%E3%85%A4c%EF%BE%A0d", "abcd"}, // grapheme joiner, Hangul fillers
        {"%E3%85%A4+%E1%85%9F", ""},
        {"Inversor%F3%A0%80%81%F3%A0%81%81%F3%A0%81%BF", "Inversor"}, // U+E0001, U+E0041, U+E007F
        {"%F0%9F%8F%B4%F3%A0%81%A7%F3%A0%81%A2%F3%A0%81%A5%F3%A0%81%AE%F3%A0%81%A7%F3%A0%81%BF",
         "\xF0\x9F\x8F\xB4"}, // a flag spelled in tags: the flag alone
        {"%F3%A0%80%80x%F3%A0%BF%BF", "x"},             // U+E0000, U+E0FFF
        {"%E2%9D%A4%EF%B8%8F", "\xE2\x9D\xA4\xEF\xB8\x8F"}, // a variation selector stays
        {"%E8%BE%BB%F3%A0%84%80", "\xE8\xBE\xBB\xF3\xA0\x84\x80"}, // and so does U+E0100
        // Bytes that are not UTF-8 show as U+FFFD.
        {"%FF", "\xEF\xBF\xBD"},
        {"%E0%A4", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"%C0%AF", "\xEF\xBF\xBD\xEF\xBF\xBD"},           // overlong
        {"%ED%A0%80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"%F0%9F%94%8C", "\xF0\x9F\x94\x8C"},              // four bytes
        {"100%25+%ZZ", "100% %ZZ"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        const CircuitLink link = ReadCircuitLink(std::string("c=0_0_-10_10_1_1_1_1&t=") + c.encoded);
        ASSERT_EQ(link.kind, CircuitLink::Kind::Circuit);
        EXPECT_EQ(link.title, c.title);
    }
    // At most 80 characters, not bytes; no blank left at the end.
    std::string accented;
    for (int i = 0; i < 100; ++i)
        accented += "\xC3\xA7";
    // A hundred two-byte letters are cut to 80, which makes 160 bytes; a limit counted in bytes
    // would leave 40 letters.
    EXPECT_EQ(CleanLinkTitle(accented).size(), 2 * kLinkTitleMaxLength);
    // The 80th character is the blank, so the cut falls just after it; trimming then leaves 79
    // letters.
    EXPECT_EQ(CleanLinkTitle(std::string(kLinkTitleMaxLength - 1, 'a') + " b"),
              std::string(kLinkTitleMaxLength - 1, 'a'));
    // What is left out takes no place among the 80.
    std::string hidden;
    // Each letter is followed by a soft hyphen and a tag character, 240 characters in all. Cutting
    // before cleaning would keep 27 letters instead of 80.
    for (std::size_t i = 0; i < kLinkTitleMaxLength; ++i)
        hidden += "a\xC2\xAD\xF3\xA0\x81\x81";
    EXPECT_EQ(CleanLinkTitle(hidden), std::string(kLinkTitleMaxLength, 'a'));
}

// The oscilloscope's parameters beside the circuit's, hostile ones refused
// with a message and the rest kept.
TEST(OscilloscopeLinkTest, ReadsTheModeAndTheGeneratorAndRefusesTheRest)
{
    // The field generator tells whether one was accepted; its values are checked after the table.
    struct Case {
        const char* fragment;
        OscilloscopeMode mode;
        bool generator;
        const char* message; // a part of it; "" for none
    };
    // The two parameters are judged apart: a bad one is dropped and the other kept, and when both
    // are bad their messages are joined. The generator is split at underscores before decoding, so
    // "vi1%5Fx" is one wrong input name, while a trailing "_" makes a fifth part. Amplitudes run
    // from 0 to 1000000000 and frequencies from 1 to 1000000, in plain ASCII digits without a
    // sign. A few leading zeros pass, but the 14 digits of "00000000002000" do not. Of a repeated
    // name the first counts even when it is the bad one.
    const Case cases[] = {
        {"#exemplo=inversor", OscilloscopeMode::Closed, false, ""},
        {"#exemplo=inversor&osc=yt&ger=senoidal_2000_1000_vi1", OscilloscopeMode::YT, true, ""},
        {"osc=XY&ger=Quadrada_0_1_VI2", OscilloscopeMode::XY, true, ""},
        {"osc=%78%79", OscilloscopeMode::XY, false, ""},
        {"ger=triangular_1000000000_1000000_vi2", OscilloscopeMode::Closed, true, ""},
        {"osc=yt&osc=xy", OscilloscopeMode::YT, false, ""}, // the first counts
        {"osc=", OscilloscopeMode::Closed, false, "o modo é yt ou xy"},
        {"osc", OscilloscopeMode::Closed, false, "o modo é yt ou xy"},
        {"osc=y%00t", OscilloscopeMode::Closed, false, "“osc=y t”"},
        {"osc=%E2%80%AEty", OscilloscopeMode::Closed, false, "“osc=ty”"},
        {"osc=yt&ger=senoidal_2000_1000", OscilloscopeMode::YT, false, "quatro partes"},
        {"osc=yt&ger=senoidal_2000_1000_vi1_", OscilloscopeMode::YT, false, "quatro partes"},
        {"ger=senoidal_2000_1000_vi1_x_y_z", OscilloscopeMode::Closed, false, "quatro partes"},
        {"ger=", OscilloscopeMode::Closed, false, "quatro partes"},
        {"ger=seno_2000_1000_vi1", OscilloscopeMode::Closed, false, "senoidal, triangular ou quadrada"},
        {"ger=senoidal_-2000_1000_vi1", OscilloscopeMode::Closed, false, "amplitude"},
        {"ger=senoidal_+2000_1000_vi1", OscilloscopeMode::Closed, false, "amplitude"},
        {"ger=senoidal_0x10_1000_vi1", OscilloscopeMode::Closed, false, "amplitude"},
        {"ger=senoidal_1000000001_1000_vi1", OscilloscopeMode::Closed, false, "amplitude"},
        {"ger=senoidal_99999999999999999999_1000_vi1", OscilloscopeMode::Closed, false, "amplitude"},
        {"ger=senoidal_2000_0_vi1", OscilloscopeMode::Closed, false, "frequência"},
        {"ger=senoidal_2000_1000001_vi1", OscilloscopeMode::Closed, false, "frequência"},
        {"ger=senoidal_2000_1e3_vi1", OscilloscopeMode::Closed, false, "frequência"},
        {"ger=senoidal_2000_1000_vi3", OscilloscopeMode::Closed, false, "vi1 ou vi2"},
        {"ger=senoidal_2000_1000_vi1%5Fx", OscilloscopeMode::Closed, false, "vi1 ou vi2"},
        {"osc=zz&ger=a_b_c_d", OscilloscopeMode::Closed, false, "yt ou xy. O gerador do link"},
        {"osc=<script>alert(1)</script>", OscilloscopeMode::Closed, false, "“osc=<script>alert(1)</script>”"},
        {"osc=yt&ger=senoidal__1000_vi1", OscilloscopeMode::YT, false, "amplitude"},
        {"ger=senoidal_0002000_1000_vi1", OscilloscopeMode::Closed, true, ""},
        {"ger=senoidal_00000000002000_1000_vi1", OscilloscopeMode::Closed, false, "amplitude"},
        {"ger=senoidal_2000_-50_vi1", OscilloscopeMode::Closed, false, "frequência"},
        {"ger=%73enoidal_2000_1000_vi1", OscilloscopeMode::Closed, true, ""},
        {"ger=senoidal_%EF%BC%92000_1000_vi1", OscilloscopeMode::Closed, false, "“ger=senoidal_２000_1000_vi1”"},
        {"ger=senoidal_2000_1000_vi%C4%B1", OscilloscopeMode::Closed, false, "vi1 ou vi2"},
        {"ger=%3Cimg%20src%3Dx%3E_1_1_vi1", OscilloscopeMode::Closed, false, "“ger=<img src=x>_1_1_vi1”"},
        {"ger=senoidal_2000_1000_vi1&ger=x", OscilloscopeMode::Closed, true, ""}, // the first counts
        {"osc=xy&ger=seno_1_1_vi1&ger=senoidal_2000_1000_vi1", OscilloscopeMode::XY, false, "“ger=seno_1_1_vi1”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        const OscilloscopeLink link = ReadOscilloscopeLink(c.fragment);
        EXPECT_EQ(link.mode, c.mode);
        EXPECT_EQ(link.generator.has_value(), c.generator);
        if (*c.message == '\0') {
            EXPECT_TRUE(link.message.empty()) << link.message;
        } else {
            EXPECT_NE(link.message.find(c.message), std::string::npos) << link.message;
            // The ending tells the user that the refusal concerned the oscilloscope's part alone.
            EXPECT_TRUE(link.message.ends_with("; o resto do link foi aberto.")) << link.message;
        }
        // The circuit is read as before, whatever the oscilloscope's parts say.
        EXPECT_EQ(ReadCircuitLink(c.fragment).kind,
                  ReadCircuitLink(std::string(c.fragment).substr(0, std::string(c.fragment).find("&osc"))).kind);
    }
    // The table shows only that a generator was read; this checks that each of the four parts
    // reaches its own field.
    const OscilloscopeLink lab = ReadOscilloscopeLink("#exemplo=inversor&osc=yt&ger=senoidal_2000_1000_vi1");
    ASSERT_TRUE(lab.generator);
    EXPECT_EQ(lab.generator->waveform, Waveform::Senoidal);
    EXPECT_EQ(lab.generator->amplitude, 2000);
    EXPECT_EQ(lab.generator->frequency, 1000);
    EXPECT_EQ(lab.generator->input, DrivenInput::Vi1);
    // A quoted value is cut short.
    EXPECT_LT(ReadOscilloscopeLink("osc=" + std::string(1000, 'a')).message.size(), 200u);
}

TEST(OscilloscopeLinkTest, WritesWhatIsShownAndReadsItBack)
{
    // With the oscilloscope closed nothing is written, not even the generator.
    EXPECT_EQ(MakeOscilloscopeLink(OscilloscopeMode::Closed, Generator{}), "");
    // Both open modes are crossed with an ordinary generator, one at the lowest amplitude and
    // frequency and one at the highest, so the writer never produces a limit that the reader
    // refuses.
    for (const OscilloscopeMode mode : {OscilloscopeMode::YT, OscilloscopeMode::XY}) {
        for (const Generator& g : {Generator{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1},
                                   Generator{Waveform::Quadrada, 0, 1, DrivenInput::Vi2},
                                   Generator{Waveform::Triangular, kMaxAmplitude, kMaxFrequency, DrivenInput::Vi1}}) {
            // MakeOscilloscopeLink gives no leading "&", so whoever joins the two parts adds it.
            const std::string text = MakeCircuitLink(NewCircuit(), "") + "&" + MakeOscilloscopeLink(mode, g);
            const OscilloscopeLink back = ReadOscilloscopeLink(text);
            EXPECT_EQ(back.mode, mode) << text;
            ASSERT_TRUE(back.generator) << text;
            EXPECT_EQ(back.generator->waveform, g.waveform);
            EXPECT_EQ(back.generator->amplitude, g.amplitude);
            EXPECT_EQ(back.generator->frequency, g.frequency);
            EXPECT_EQ(back.generator->input, g.input);
            EXPECT_EQ(ReadCircuitLink(text).kind, CircuitLink::Kind::Circuit);
        }
    }
    // The exact text is pinned as well, because a round trip would still pass if writer and reader
    // changed their format together, and links already handed out would stop working.
    EXPECT_EQ(MakeOscilloscopeLink(OscilloscopeMode::YT, Generator{Waveform::Senoidal, 2000, 1000, DrivenInput::Vi1}),
              "osc=yt&ger=senoidal_2000_1000_vi1");
}
