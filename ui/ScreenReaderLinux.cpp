// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ScreenReader.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>

namespace ombrix {

namespace {

// The accessibility bus's status on the session bus: ScreenReaderEnabled
// is set by the screen reader itself (Orca sets it while it runs).
constexpr char16_t kService[] = u"org.a11y.Bus";
constexpr char16_t kPath[] = u"/org/a11y/bus";
constexpr char16_t kStatus[] = u"org.a11y.Status";
constexpr char16_t kProperty[] = u"ScreenReaderEnabled";
// A desktop without the accessibility bus answers at once; one that must
// start it gets this long before the answer counts as no.
constexpr int kTimeoutMs = 1000;

} // namespace

bool SystemScreenReaderRunning()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(QString::fromUtf16(kService), QString::fromUtf16(kPath),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QString::fromUtf16(kStatus) << QString::fromUtf16(kProperty);
    const QDBusMessage reply = bus.call(get, QDBus::Block, kTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    const QVariant value = qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace ombrix
