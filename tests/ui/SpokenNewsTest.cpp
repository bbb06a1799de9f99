// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "MainWindowFixture.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "SpokenNews.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <vector>

using namespace ombrix;

namespace {

// One announcement as the listener got it. Politeness takes part in the comparison, so the right
// text said with the wrong politeness still fails.
struct Said {
    QString text;
    Politeness politeness;
    bool operator==(const Said& o) const { return text == o.text && politeness == o.politeness; }
};

// GoogleTest finds this by argument-dependent lookup and uses it when a comparison fails. Only
// assertive messages get a suffix, so a bare quoted text means a polite one.
void PrintTo(const Said& s, std::ostream* os)
{
    *os << '"' << s.text.toStdString() << (s.politeness == Politeness::Assertive ? "\" (assertive)" : "\"");
}

// A clock the test moves, and what was said.
struct Listener {
    // In milliseconds. It moves only when a test sets it, so the one-second limit is checked
    // without waiting.
    std::int64_t now = 0;
    std::vector<Said> said;
    // Both callbacks capture this listener by address, so it has to stay in place for as long as
    // the returned SpokenNews can call them.
    SpokenNews News()
    {
        return SpokenNews([this] { return now; },
                          [this](const QString& text, Politeness p) { said.push_back({text, p}); });
    }
};

Said polite(const char* text)
{
    return {QString::fromUtf8(text), Politeness::Polite};
}

// The two readings differ by 0.01 V in Vo only, which is enough to count as a new reading.
const char* const kR1 = "Vx: 0 V, Vo: -5 V";
const char* const kR2 = "Vx: 0 V, Vo: -5.01 V";
const char* const kNot = "Não saturado";
const char* const kSat = "Saturado";

} // namespace

// The second runs from the last reading said, and its end is included: with one said at 300, a new
// one is still held at 1200 (900 ms later) and said at 1300 (1000 ms later). What counts is the
// reading at that moment, so one that is back to the last said stays silent. The indicator does
// not wait: it changes at 400 and is said at 400, while the new reading waits for 1300.
TEST(SpokenNews, SaysTheSwitchTheNewReadingsAtMostOnceASecondAndTheIndicator)
{
    enum Kind { On, Off, Tick };
    struct Step {
        std::int64_t at;
        Kind kind;
        const char* readings; // or the alert's message
        // At an On step this is the state taken as already known: switched on with kSat, a tick
        // that still shows kSat says nothing about it.
        const char* indicator;
        // Exactly what this one step says, in order. An empty list demands silence.
        std::vector<Said> expected;
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"ON, then the first readings once the first ticks have made them, then nothing while they stay",
         {{0, On, "", kNot, {polite("Simulação ligada")}},
          {100, Tick, kR1, kNot, {}},
          {200, Tick, kR1, kNot, {}},
          {300, Tick, kR1, kNot, {polite(kR1)}},
          {400, Tick, kR1, kNot, {}},
          {5000, Tick, kR1, kNot, {}}}},
        {"a new reading waits for the second to pass, and is said then",
         {{0, On, "", kNot, {polite("Simulação ligada")}},
          {300, Tick, kR1, kNot, {polite(kR1)}},
          {500, Tick, kR2, kNot, {}},
          {1200, Tick, kR2, kNot, {}},
          {1300, Tick, kR2, kNot, {polite(kR2)}},
          {1400, Tick, kR2, kNot, {}}}},
        {"a reading that changes and comes back within the second is not said",
         {{0, On, "", kNot, {polite("Simulação ligada")}},
          {300, Tick, kR1, kNot, {polite(kR1)}},
          {500, Tick, kR2, kNot, {}},
          {900, Tick, kR1, kNot, {}},
          {1400, Tick, kR1, kNot, {}}}},
        {"the indicator at once when it changes, before the readings, and once",
         {{0, On, "", kNot, {polite("Simulação ligada")}},
          {100, Tick, kR1, kSat, {polite(kSat)}},
          {200, Tick, kR1, kSat, {}},
          {300, Tick, kR1, kSat, {polite(kR1)}},
          {400, Tick, kR2, kNot, {polite(kNot)}},
          {1300, Tick, kR2, kNot, {polite(kR2)}}}},
        {"OFF once; nothing while OFF; after ON the readings again, the indicator only if it changes",
         {{0, On, "", kSat, {polite("Simulação ligada")}},
          {300, Tick, kR1, kSat, {polite(kR1)}},
          {400, Off, "", kSat, {polite("Simulação desligada")}},
          {500, Off, "", kSat, {}},
          {600, Tick, kR2, kNot, {}},
          {2000, On, "", kSat, {polite("Simulação ligada")}},
          {2000, On, "", kSat, {}},
          {2100, Tick, kR1, kSat, {}},
          {2300, Tick, kR1, kSat, {polite(kR1)}}}},
        {"switched off by the short circuit: the stop once, no readings after",
         {{0, On, "", kNot, {polite("Simulação ligada")}},
          {100, Off, "", kNot, {polite("Simulação desligada")}},
          {100, Tick, kR1, kNot, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new listener and a new SpokenNews for each case, so no last reading or last time
        // carries over from the case before.
        Listener listener;
        SpokenNews news = listener.News();
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.at);
            listener.now = step.at;
            // Cleared before every step, so that a message said too early or twice fails at the
            // step where it happens.
            listener.said.clear();
            const QString readings = QString::fromUtf8(step.readings);
            const QString indicator = QString::fromUtf8(step.indicator);
            switch (step.kind) {
            case On:
            case Off:
                // Both kinds go through the same call, and a repeated state is silent, as the
                // second Off at 500 and the second On at 2000 show.
                news.Switched(step.kind == On, indicator);
                break;
            case Tick:
                news.Ticked(readings, indicator);
                break;
            }
            EXPECT_EQ(listener.said, step.expected);
        }
    }
}

namespace {

// The window's news, heard on the test's clock.
class MainWindowNews : public ombrix::testing::MainWindowTest {
protected:
    // Replaces the form's news before the test body runs, so that even the first switch is heard
    // by the listener.
    void SetUp() override { form.News() = listener.News(); }

    // One tick, at time ms.
    void tick(std::int64_t ms)
    {
        listener.now = ms;
        // The handler is called directly, so the test does not wait for the real timer.
        form.Timer1Timer();
    }

    // Not cleared between ticks here: the window tests compare everything said from the start.
    Listener listener;
};

} // namespace

// The first reading is said at 300. Saturation is said at 500, at once, but the reading it brings
// (Vo: 15 V) waits until 1300, a full second after the first. The ticks at 100, 400 and 1400 add
// nothing.
TEST_F(MainWindowNews, TheSwitchTheReadingsAndTheIndicatorAsShown)
{
    type(ExampleNamed("inversor"));
    form.SpeedButton2->click();
    tick(100);
    tick(300);
    tick(400);
    form.SEr1->setText(QStringLiteral("0")); // saturates
    tick(500);
    tick(1300);
    form.SpeedButton1->click();
    tick(1400); // a last tick already under way: nothing more
    EXPECT_EQ(listener.said, (std::vector<Said>{polite("Simulação ligada"), polite("Vx: 0 V, Vo: -5 V"),
                                                polite(kSat), polite("Vx: 0 V, Vo: 15 V"),
                                                polite("Simulação desligada")}));
}

// The box is read by itself as it opens: its message is not announced too,
// or a screen reader would say it twice (Orca 48 did).
TEST_F(MainWindowNews, TheShortCircuitsStopIsSaidBeforeItsBoxAndItsMessageIsLeftToTheBox)
{
    type(ExampleNamed("curto-vi2"));
    form.SpeedButton2->click();
    std::vector<Said> beforeBox;
    // Copies what was said up to the moment the box is up. Were the hook not run, the copy would
    // stay empty and the first comparison below would fail.
    platform.duringBox = [&] { beforeBox = listener.said; };
    tick(100);
    const std::vector<Said> expected{polite("Simulação ligada"), polite("Simulação desligada")};
    EXPECT_EQ(beforeBox, expected);
    EXPECT_EQ(listener.said, expected) << "nothing more once the box is answered";
}
