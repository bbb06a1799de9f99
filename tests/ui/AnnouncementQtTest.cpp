// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Built against a Qt with announcements (6.8 and later): they reach the
// accessibility layer as Qt's announcement events.

#include "Announcement.h"
#include "MainWindowFixture.h"
#include "SpeedButton.h"
#include "UiTestSupport.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QAccessible>

using namespace ombrix;

namespace {

class Announcement : public ombrix::testing::MainWindowTest {};

struct Heard {
    QObject* source;
    QString message;
    QAccessible::AnnouncementPoliteness politeness;
};

std::vector<Heard>* heard = nullptr;

void record(QAccessibleEvent* event)
{
    if (heard && event->type() == QAccessible::Announcement) {
        const auto* a = static_cast<QAccessibleAnnouncementEvent*>(event);
        heard->push_back({a->object(), a->message(), a->politeness()});
    }
}

} // namespace

TEST_F(Announcement, ReachesTheScreenReaderAsQtsAnnouncement)
{
    ASSERT_TRUE(AnnouncementsSpoken());
    std::vector<Heard> events;
    {
        const ombrix::testing::AccessibilitySpy spy; // a screen reader is there
        heard = &events;
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(&record);
        Announce(&form, QStringLiteral("Curto-circuito em Vi2"), Politeness::Assertive);
        Announce(&form, QString(), Politeness::Polite); // nothing to say
        form.SpeedButton2->click();
        QAccessible::installUpdateHandler(previous);
        heard = nullptr;
    }
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].source, &form);
    EXPECT_EQ(events[0].message, QStringLiteral("Curto-circuito em Vi2"));
    EXPECT_EQ(events[0].politeness, QAccessible::AnnouncementPoliteness::Assertive);
    EXPECT_EQ(events[1].source, &form);
    EXPECT_EQ(events[1].message, QStringLiteral("Simulação ligada"));
    EXPECT_EQ(events[1].politeness, QAccessible::AnnouncementPoliteness::Polite);

    // Without a screen reader, nothing is made.
    heard = &events;
    form.SpeedButton1->click();
    heard = nullptr;
    EXPECT_EQ(events.size(), 2u);
}
