// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "BoxTurns.h"
#include "Platform.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include <vector>

using namespace ombrix;

namespace {

// The boxes shown, in order, each closed as soon as it is open.
struct Shown {
    QStringList texts;
    // A QPointer becomes null when its box is deleted, which is how alive() can count boxes
    // without owning them.
    std::vector<QPointer<QMessageBox>> made;

    QMessageBox* box(const QString& text)
    {
        QMessageBox* b = NewErrorBox(QStringLiteral("Ombrix"), text);
        made.emplace_back(b);
        return b;
    }
    // Closes the shown boxes one after another, as a user answers them.
    void answerAll(BoxTurns& turns)
    {
        // The text is read before done(), while the box is sure to exist. The next box may open
        // only once events run, so each round waits up to two seconds for one to show or for the
        // queue to be empty.
        while (QMessageBox* showing = turns.Showing()) {
            texts << showing->text();
            showing->done(QMessageBox::Ok);
            ASSERT_TRUE(QTest::qWaitFor([&] { return turns.Showing() || turns.Waiting() == 0; }, 2000));
        }
    }
    int alive() const
    {
        int n = 0;
        for (const auto& b : made)
            n += b ? 1 : 0;
        return n;
    }
};

} // namespace

// bad0 is shown at once and bad1 waits. Each later address takes the place of the one waiting, so
// after bad99 two boxes are alive, one shown and one waiting, and the other 98 are deleted.
TEST(BoxTurns, ABurstOfAddressesLeavesTheBoxShownAndTheLastOnly)
{
    Shown shown;
    {
        BoxTurns turns([](QWidget&) {});
        for (int i = 0; i < 100; ++i)
            turns.Show(shown.box(QStringLiteral("'bad%1' is not a valid integer value.").arg(i)),
                       QStringLiteral("address"));
        // The box on screen is not counted as waiting.
        EXPECT_EQ(turns.Waiting(), 1);
        EXPECT_EQ(shown.alive(), 2) << "the boxes that will never be shown are gone";
        shown.answerAll(turns);
    }
    EXPECT_EQ(shown.texts, (QStringList{QStringLiteral("'bad0' is not a valid integer value."),
                                        QStringLiteral("'bad99' is not a valid integer value.")}));
    // Lets pending events and deferred deletions run before the boxes are counted.
    QTest::qWait(0);
    EXPECT_EQ(shown.alive(), 0);
}

TEST(BoxTurns, DifferentBoxesWaitInTurnTheSameOneOnce)
{
    const struct {
        const char* what;
        // Boxes with an empty channel do not replace each other. In the last case a is shown while
        // b and c wait; d then takes b's place ahead of c, and e, on another channel, goes last:
        // a, d, c, e.
        std::vector<std::pair<const char*, const char*>> boxes; // text, channel
        QStringList shown;
    } cases[] = {
        {"different boxes: each in its turn, none lost",
         {{"a", ""}, {"b", ""}, {"c", ""}},
         {"a", "b", "c"}},
        {"the same box waiting: once",
         {{"a", ""}, {"Curto-circuito em Vi2", ""}, {"Curto-circuito em Vi2", ""}, {"b", ""}, {"Curto-circuito em Vi2", ""}},
         {"a", "Curto-circuito em Vi2", "b"}},
        {"the same as the box shown: shown again after it (it came after the answer was asked)",
         {{"a", ""}, {"a", ""}},
         {"a", "a"}},
        {"a channel's newer box keeps its older one's turn; other boxes are kept",
         {{"a", "address"}, {"b", "address"}, {"c", ""}, {"d", "address"}, {"e", "file"}},
         {"a", "d", "c", "e"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shown shown;
        BoxTurns turns([](QWidget&) {});
        for (const auto& [text, channel] : c.boxes)
            turns.Show(shown.box(QString::fromUtf8(text)), QString::fromUtf8(channel));
        shown.answerAll(turns);
        EXPECT_EQ(shown.texts, c.shown);
        EXPECT_EQ(turns.Waiting(), 0);
    }
}

TEST(BoxTurns, EachBoxIsPlacedAsItOpens)
{
    std::vector<QWidget*> placed;
    BoxTurns turns([&](QWidget& box) {
        // The callback has to come after the box is made visible, not before.
        EXPECT_TRUE(box.isVisible());
        placed.push_back(&box);
    });
    QMessageBox* first = NewMessageBox(QStringLiteral("Ombrix"), QStringLiteral("x"));
    QMessageBox* second = NewMessageBox(QStringLiteral("Ombrix"), QStringLiteral("y"));
    turns.Show(first);
    turns.Show(second);
    // The second box is still waiting, so it must not have been placed yet.
    EXPECT_EQ(placed, std::vector<QWidget*>{first});
    first->done(QMessageBox::Ok);
    ASSERT_TRUE(QTest::qWaitFor([&] { return turns.Showing() == second; }, 2000));
    EXPECT_EQ(placed, (std::vector<QWidget*>{first, second}));
    // Answered as well, so that no box is left open when the test ends.
    second->done(QMessageBox::Ok);
}
