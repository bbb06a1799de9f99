// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <vector>

namespace ombrix::testing {

// Runs action on the next modal widget as soon as it is up, polling for it
// (gives up after about five seconds).
inline void WhenModal(std::function<void(QWidget*)> action)
{
    auto* poll = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            action(modal);
        } else if (++*tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

// What the widgets tell the accessibility layer while it exists, as a
// screen reader's bridge hears it: the event, its object, and the object's
// accessible name at that moment. Qt reports nothing while no assistive
// technology is active, so the spy makes it active (which on the offscreen
// platform only the platform's own interface can do).
class AccessibilitySpy {
public:
    struct Heard {
        QObject* object;
        QAccessible::Event type;
        QString name;
    };

    AccessibilitySpy()
    {
        current() = this;
        setActive(true);
        previous_ = QAccessible::installUpdateHandler(&record);
    }
    ~AccessibilitySpy()
    {
        QAccessible::installUpdateHandler(previous_);
        setActive(false);
        current() = nullptr;
    }
    AccessibilitySpy(const AccessibilitySpy&) = delete;
    AccessibilitySpy& operator=(const AccessibilitySpy&) = delete;

    std::vector<Heard> heard;

    // The names object had, in order, at each event of this type.
    QStringList Names(const QObject* object, QAccessible::Event type) const
    {
        QStringList names;
        for (const Heard& h : heard)
            if (h.object == object && h.type == type)
                names << h.name;
        return names;
    }
    int Count(const QObject* object, QAccessible::Event type) const
    {
        return int(Names(object, type).size());
    }

private:
    static AccessibilitySpy*& current()
    {
        static AccessibilitySpy* spy = nullptr;
        return spy;
    }
    static void setActive(bool active)
    {
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
    }
    // What a screen reader hears: Qt's bridges (AT-SPI, UI Automation) pass
    // on no event whose object has no valid interface. Qt 6.4 kept such an
    // event from this handler too; Qt 6.8 hands every event to it.
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface && event->object())
            return;
        current()->heard.push_back(
            {event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString()});
    }

    QAccessible::UpdateHandler previous_;
};

} // namespace ombrix::testing
