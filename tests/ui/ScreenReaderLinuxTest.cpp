// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The screen reader's flag on Linux, read from a session bus of the test's
// own (dbus-run-session) where the test plays the accessibility bus's
// status as at-spi-bus-launcher does, and Orca sets it.

#include "ScreenReader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QThread>

#include <atomic>

namespace {

class A11yStatus : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Status")
    Q_PROPERTY(bool ScreenReaderEnabled READ screenReaderEnabled)
    Q_PROPERTY(bool IsEnabled READ isEnabled)
public:
    std::atomic<bool> screenReader = false;
    bool screenReaderEnabled() const { return screenReader; }
    bool isEnabled() const { return true; }
};

// The status answers from a thread of its own, as another process would,
// while the program waits for the answer.
class ScreenReaderFlag : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "no session bus: run under dbus-run-session";
        thread_.start();
        status_.moveToThread(&thread_);
    }
    void TearDown() override
    {
        stopServing();
        thread_.quit();
        thread_.wait();
    }
    void serve()
    {
        ASSERT_TRUE(server_.registerObject(QStringLiteral("/org/a11y/bus"), &status_,
                                           QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(server_.registerService(QStringLiteral("org.a11y.Bus")));
    }
    void stopServing()
    {
        server_.unregisterService(QStringLiteral("org.a11y.Bus"));
        server_.unregisterObject(QStringLiteral("/org/a11y/bus"));
    }

    QThread thread_;
    A11yStatus status_;
    QDBusConnection server_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("status"));
};

TEST_F(ScreenReaderFlag, FollowsScreenReaderEnabledAsItChanges)
{
    EXPECT_FALSE(ombrix::SystemScreenReaderRunning()) << "no accessibility bus at all";
    serve();
    EXPECT_FALSE(ombrix::SystemScreenReaderRunning()) << "accessibility on, no screen reader";
    status_.screenReader = true;
    EXPECT_TRUE(ombrix::SystemScreenReaderRunning()) << "Orca started";
    status_.screenReader = false;
    EXPECT_FALSE(ombrix::SystemScreenReaderRunning()) << "Orca stopped";
    status_.screenReader = true;
    stopServing();
    EXPECT_FALSE(ombrix::SystemScreenReaderRunning()) << "the accessibility bus gone";
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "ScreenReaderLinuxTest.moc"
