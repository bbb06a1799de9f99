// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "AccessibleTree.h"
#include "Accessibility.h"
#include "FakePlatform.h"
#include "Keyboard.h"
#include "Platform.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "UiTestSupport.h"
#include "Uombrix.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>

using namespace ombrix;
using ombrix::testing::ErrorBoxesTo;
using ombrix::testing::FakePlatform;

namespace {

// Each node of a description, depth first, with its window.
void eachNode(const QJsonArray& nodes, const std::function<void(const QJsonObject&)>& visit)
{
    // Parents are visited before their children. A node without "children" yields an empty array,
    // which ends the recursion.
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        visit(node);
        eachNode(node[QLatin1String("children")].toArray(), visit);
    }
}

QJsonArray windowsOf(const AccessibleTree& tree)
{
    // A parse error is recorded but does not stop the test: the result is then an empty array, so
    // callers check the size before they index into it.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(tree.json, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_TRUE(document.isArray());
    return document.array();
}

QString str(const QJsonObject& node, const char* key)
{
    // A missing key and a value that is not a string both read as an empty string. Where absence
    // itself matters, the tests use contains() instead.
    return node[QLatin1String(key)].toString();
}

// The main window as the page would first see it, with a screen reader
// listening (the page always listens).
class AccessibleTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form.show();
        form.activateWindow();
        // A fatal failure here makes GoogleTest skip the test body, so no test describes a window
        // that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        form.SEr1->setFocus(Qt::TabFocusReason);
    }
    // The tree shows the windows as they are at the call. A test that changes something has to do
    // so first, or describe again.
    AccessibleTree describe() { return DescribeWindows(form.SEr1, &KeyboardFor); }

    // The order of these members matters: the platform is built first because the error boxes and
    // the form take it, and it is destroyed after them.
    FakePlatform platform;
    ErrorBoxesTo errors{platform};
    TForm1 form{platform};
    // Makes accessibility active for as long as it lives. Being last, it is built after the form
    // but before SetUp shows it.
    const ombrix::testing::AccessibilitySpy screenReader;
};

} // namespace

TEST_F(AccessibleTreeTest, TheMainWindowIsItsMenuBarThenItsControlsInTheTabOrder)
{
    const AccessibleTree tree = describe();
    const QJsonArray windows = windowsOf(tree);
    ASSERT_EQ(windows.size(), 1);
    const QJsonObject window = windows[0].toObject();
    EXPECT_EQ(str(window, "kind"), u"window");
    EXPECT_EQ(str(window, "name"), u"Ombrix");
    // The default of -1 makes a missing key fail; with the usual default of 0 it would pass for
    // "not modal".
    EXPECT_EQ(window[QLatin1String("modal")].toInt(-1), 0);
    EXPECT_EQ(tree.mainWindow, &form);

    const QJsonArray children = window[QLatin1String("children")].toArray();
    ASSERT_FALSE(children.isEmpty());
    const QJsonObject bar = children[0].toObject();
    EXPECT_EQ(str(bar, "kind"), u"menubar");
    EXPECT_EQ(str(bar, "name"), u"Menu principal");
    // Each menu gives its name and its shortcut in one string, such as "Arquivo Alt+A", so one
    // comparison checks names, keys and order.
    QStringList keys;
    for (const QJsonValue& item : bar[QLatin1String("children")].toArray())
        keys << str(item.toObject(), "name") + u' ' + str(item.toObject(), "keys");
    EXPECT_EQ(keys, (QStringList{QStringLiteral("Arquivo Alt+A"), QStringLiteral("Ajuda Alt+J")}));

    // The Tab stops, in the program's order, each with its keyboard.
    QStringList stops;
    // The name is cut at its first comma, leaving the short label. A spin field adds its keyboard
    // and any other control its kind, which gives "R1 numeric" but "OFF button". A node without
    // "tab" reads as 0 and is left out.
    for (const QJsonValue& value : children) {
        const QJsonObject node = value.toObject();
        if (node[QLatin1String("tab")].toInt() == 1)
            stops << str(node, "name").section(u',', 0, 0) + u' ' +
                         (str(node, "kind") == u"spin" ? str(node, "keyboard") : str(node, "kind"));
    }
    EXPECT_EQ(stops, (QStringList{QStringLiteral("R1 numeric"), QStringLiteral("Vi1 text"),
                                  QStringLiteral("R2 numeric"), QStringLiteral("Vi2 text"),
                                  QStringLiteral("Rx numeric"), QStringLiteral("Rf numeric"),
                                  QStringLiteral("LimSup numeric"), QStringLiteral("LimInf text"),
                                  QStringLiteral("OFF button"), QStringLiteral("ON button")}));
}

TEST_F(AccessibleTreeTest, EachControlSaysWhatItsScreenReaderInterfaceSays)
{
    // Set before the description is taken, so the value looked for below is the typed one.
    form.SEr1->setText(QStringLiteral("4700"));
    const AccessibleTree tree = describe();
    // Keyed by the name up to its first comma. Nodes with the same key replace one another and the
    // last visited stays, so all nameless nodes share a single entry.
    std::map<QString, QJsonObject> byName;
    eachNode(windowsOf(tree), [&](const QJsonObject& node) { byName[str(node, "name").section(u',', 0, 0)] = node; });

    const QJsonObject r1 = byName[QStringLiteral("R1")];
    EXPECT_EQ(str(r1, "kind"), u"spin");
    EXPECT_EQ(str(r1, "value"), u"4700");
    // Zero is a real minimum here, so the default has to be something else for a missing range to
    // be noticed.
    EXPECT_EQ(r1[QLatin1String("min")].toInteger(-1), 0);
    EXPECT_EQ(r1[QLatin1String("max")].toInteger(-1), 1000000000);
    EXPECT_TRUE(str(r1, "name").contains(u"ohms")) << str(r1, "name").toStdString();
    // A field that takes any value has no range on the page.
    const QJsonObject vi1 = byName[QStringLiteral("Vi1")];
    // Asked with contains(), because reading a missing number would give 0, which looks like a
    // limit.
    EXPECT_FALSE(vi1.contains(QLatin1String("min")));
    EXPECT_FALSE(vi1.contains(QLatin1String("max")));

    // The switch says which half is pressed.
    EXPECT_EQ(byName[QStringLiteral("OFF")][QLatin1String("pressed")].toInt(-1), 1);
    // Compared with a default of -1, so that a button without any pressed state does not pass for
    // one that is not pressed.
    EXPECT_EQ(byName[QStringLiteral("ON")][QLatin1String("pressed")].toInt(-1), 0);
    EXPECT_FALSE(str(byName[QStringLiteral("ON")], "desc").isEmpty());

    // The units beside the named fields and the empty captions are left out.
    int units = 0;
    // Counts the unit labels visible on the form. With none there, the check below that no unit
    // stands on its own would prove nothing.
    for (const QLabel* label : form.findChildren<QLabel*>())
        if (label->property(kUnitOfNamedField).toBool() && label->isVisible())
            ++units;
    EXPECT_GT(units, 0);
    for (const auto& [name, node] : byName) {
        EXPECT_FALSE(str(node, "kind") == u"text" && name.trimmed().isEmpty());
        // at() throws for an id that is not in the map, which GoogleTest reports as a failure. The
        // object found may be null, hence the test before its property is read.
        const QObject* object = tree.objects.at(str(node, "id").toStdString());
        EXPECT_FALSE(object && object->property(kUnitOfNamedField).toBool()) << "a unit on its own: " << name.toStdString();
    }

    // Every id is the program's object's own, and places are inside the window.
    const QJsonObject window = windowsOf(tree)[0].toObject();
    eachNode(windowsOf(tree), [&](const QJsonObject& node) {
        const auto found = tree.objects.find(str(node, "id").toStdString());
        // Inside the lambda a fatal failure leaves only this visit, which keeps the iterator from
        // being used at the end of the map; the other nodes are still checked.
        ASSERT_NE(found, tree.objects.end()) << str(node, "id").toStdString();
        // The way back: the object found under an id must give that same id again.
        EXPECT_EQ(PageIdOf(found->second), str(node, "id").toStdString());
        if (str(node, "kind") == u"spin" || str(node, "kind") == u"button") {
            EXPECT_GE(node[QLatin1String("x")].toInt(-1), 0);
            // The right edge, x plus width, may touch the window's width but not pass it. Only the
            // horizontal place is checked.
            EXPECT_LE(node[QLatin1String("x")].toInt() + node[QLatin1String("w")].toInt(),
                      window[QLatin1String("w")].toInt());
        }
    });
}

TEST_F(AccessibleTreeTest, AnyTextIsWrittenAsJsonThePageReadsBack)
{
    // Holds what JSON must escape (quote, backslash, line break, tab and another control
    // character) and letters and signs outside ASCII.
    const QString awkward = QStringLiteral("a\"b\\c\nd\te") + QChar(1) + QStringLiteral("é – Ω “x”");
    auto* label = new QLabel(awkward, form.centralWidget());
    label->setAccessibleName(awkward);
    // A child added to a window already on screen stays hidden until it is shown.
    label->show();
    bool found = false;
    // Compared after parsing, so the text has to survive writing and reading unchanged, whichever
    // escapes were used.
    eachNode(windowsOf(describe()), [&](const QJsonObject& node) { found = found || str(node, "name") == awkward; });
    EXPECT_TRUE(found);
}

TEST_F(AccessibleTreeTest, ABoxAndAnOpenMenuComeAfterTheMainWindow)
{
    QMessageBox* box = NewErrorBox(QStringLiteral("Ombrix"), QStringLiteral("Curto-circuito em Vi2"));
    // The box deletes itself once closed, so its pointer must not be used after the close() below.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, where exec() would hold the test until the box was answered.
    box->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QJsonArray windows = windowsOf(describe());
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(str(windows[0].toObject(), "kind"), u"window");
    const QJsonObject dialog = windows[1].toObject();
    EXPECT_EQ(str(dialog, "kind"), u"dialog");
    EXPECT_EQ(str(dialog, "name"), u"Ombrix");
    EXPECT_EQ(dialog[QLatin1String("modal")].toInt(), 1);
    // Each entry is "kind:name", with a star if it is a Tab stop. The list is searched for whole
    // entries, so OK must be a stop and the message must not be.
    QStringList inside;
    eachNode(dialog[QLatin1String("children")].toArray(), [&](const QJsonObject& node) {
        inside << str(node, "kind") + u':' + str(node, "name") + (node[QLatin1String("tab")].toInt() ? QStringLiteral("*") : QString());
    });
    EXPECT_TRUE(inside.contains(QStringLiteral("text:Curto-circuito em Vi2"))) << inside.join(u' ').toStdString();
    EXPECT_TRUE(inside.contains(QStringLiteral("button:OK*"))) << inside.join(u' ').toStdString();
    // Closed before the menu opens, so that the second window described next is the menu and not
    // this box.
    box->close();

    QMenu* file = form.menuBar()->findChild<QMenu*>(QStringLiteral("Arquivo1"));
    ASSERT_NE(file, nullptr);
    // popup() returns at once too, which leaves the menu open while it is described.
    file->popup(form.mapToGlobal(QPoint(0, 20)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    windows = windowsOf(describe());
    ASSERT_EQ(windows.size(), 2);
    const QJsonObject menu = windows[1].toObject();
    EXPECT_EQ(str(menu, "kind"), u"menu");
    EXPECT_EQ(str(menu, "name"), u"Arquivo");
    QStringList items;
    for (const QJsonValue& item : menu[QLatin1String("children")].toArray())
        if (str(item.toObject(), "kind") == u"menuitem")
            items << str(item.toObject(), "name");
    EXPECT_GE(items.size(), 4) << items.join(u',').toStdString();
    // Only the start of the caption is compared; what follows "Abrir" is free to differ.
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const QString& i) { return i.startsWith(u"Abrir"); }))
        << items.join(u',').toStdString();
    file->close();
}
