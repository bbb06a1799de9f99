// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The description follows the windows' own for screen readers (names,
// roles, values, states, places), with what the page needs besides: the
// controls in the window's Tab order, which of them the Tab key stops on,
// and the keyboard a tablet shows for a field.

#include "AccessibleTree.h"

#include "Accessibility.h"
#include "Application.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace ombrix {

namespace {

// The element the page makes for each role the program's windows have; an
// empty kind: no element, its children are taken up by its parent.
QString kindOf(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText: // the program's text boxes are its number fields
    case QAccessible::SpinBox:
        return QStringLiteral("spin");
    case QAccessible::Button:
    case QAccessible::CheckBox:
        return QStringLiteral("button");
    case QAccessible::StaticText:
    case QAccessible::Clock:
        return QStringLiteral("text");
    case QAccessible::Graphic:
        return QStringLiteral("img");
    case QAccessible::MenuBar:
        return QStringLiteral("menubar");
    case QAccessible::PopupMenu:
        return QStringLiteral("menu");
    case QAccessible::MenuItem:
        return QStringLiteral("menuitem");
    case QAccessible::Separator:
        return QStringLiteral("separator");
    default:
        return {};
    }
}

QWidget* widgetOf(QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

void putRect(QJsonObject& node, const QRect& rect)
{
    node[QLatin1String("x")] = rect.x();
    node[QLatin1String("y")] = rect.y();
    node[QLatin1String("w")] = rect.width();
    node[QLatin1String("h")] = rect.height();
}

// The place of each widget of a window in its Tab order, which runs in a
// circle: counted from start, the control the window's focus started on,
// or else from the window.
std::map<const QWidget*, int> focusChainOf(const QWidget* window, const QWidget* start)
{
    std::map<const QWidget*, int> order;
    const QWidget* w = start && start->window() == window ? start : window;
    for (int i = 0; w && !order.count(w); ++i) {
        order[w] = i;
        w = w->nextInFocusChain();
    }
    return order;
}

class Describer {
public:
    explicit Describer(KeyboardForWidget keyboardFor) : keyboardFor_(keyboardFor) {}

    AccessibleTree Describe(const QWidget* firstFocus)
    {
        QJsonArray windows;
        const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
        for (QWidget* window : windowsInOrder()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
            if (!iface)
                continue;
            const std::string id = PageIdOf(window);
            tree_.objects[id] = window;
            // A message box is a dialog like the others, named by its title
            // and described by its message, not an alert dialog: Chromium
            // announces an alert dialog that appears twice over, and Orca
            // says it each time and then once more as it takes the focus
            // (three times in all); a dialog is said once, as the focus
            // comes into it ("Ombrix diálogo Curto-circuito em Vi2").
            const bool menu = iface->role() == QAccessible::PopupMenu;
            const QString kind = menu                          ? QStringLiteral("menu")
                                 : window == tree_.mainWindow ? QStringLiteral("window")
                                                               : QStringLiteral("dialog");
            QString name = iface->text(QAccessible::Name);
            if (name.isEmpty() && menu) {
                // A menu is named as its item in the menu bar: "Arquivo".
                if (auto* qmenu = qobject_cast<QMenu*>(window))
                    name = qmenu->title().remove(QLatin1Char('&'));
            } else if (name.isEmpty()) {
                name = window->windowTitle().isEmpty() ? QString::fromUtf16(kApplicationTitle) : window->windowTitle();
            }
            QJsonObject node;
            node[QLatin1String("id")] = QString::fromStdString(id);
            node[QLatin1String("kind")] = kind;
            node[QLatin1String("name")] = name;
            node[QLatin1String("modal")] = window->isModal() ? 1 : 0;
            putRect(node, iface->rect().translated(-origin));
            node[QLatin1String("children")] =
                children(iface, iface->rect().topLeft(), focusChainOf(window, firstFocus));
            windows.append(node);
        }
        tree_.json = QJsonDocument(windows).toJson(QJsonDocument::Compact);
        return std::move(tree_);
    }

private:
    // The main window first (the program's order on the page), then the
    // boxes, dialogs and menus shown over it.
    std::vector<QWidget*> windowsInOrder()
    {
        std::vector<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (qobject_cast<QMainWindow*>(window)) {
                tree_.mainWindow = window;
                windows.insert(windows.begin(), window);
            } else {
                windows.push_back(window);
            }
        }
        return windows;
    }

    // The children of iface that have an element; the children of those
    // that have none are taken up in their place.
    void collect(QAccessibleInterface* iface, std::vector<QAccessibleInterface*>& found)
    {
        const int count = iface->childCount();
        for (int i = 0; i < count; ++i) {
            QAccessibleInterface* child = iface->child(i);
            if (!child || child->state().invisible)
                continue;
            if (!kindOf(child->role()).isEmpty())
                found.push_back(child);
            else if (!qobject_cast<QWindow*>(child->object()) && !(widgetOf(child) && widgetOf(child)->isWindow()))
                collect(child, found);
        }
    }

    // The children's elements: the menu bar first, then the controls in
    // the window's Tab order, then the rest in their own order.
    QJsonArray children(QAccessibleInterface* iface, QPoint parentOrigin, const std::map<const QWidget*, int>& chain)
    {
        std::vector<QAccessibleInterface*> found;
        collect(iface, found);
        const auto rank = [&chain](QAccessibleInterface* child) {
            if (child->role() == QAccessible::MenuBar)
                return -1;
            QWidget* widget = widgetOf(child);
            const auto at = widget && child->state().focusable ? chain.find(widget) : chain.end();
            return at != chain.end() ? at->second : int(chain.size());
        };
        std::stable_sort(found.begin(), found.end(),
                         [&rank](QAccessibleInterface* a, QAccessibleInterface* b) { return rank(a) < rank(b); });
        QJsonArray nodes;
        for (QAccessibleInterface* child : found) {
            QJsonObject node;
            if (describe(child, parentOrigin, chain, node))
                nodes.append(node);
        }
        return nodes;
    }

    bool describe(QAccessibleInterface* iface, QPoint parentOrigin, const std::map<const QWidget*, int>& chain,
                  QJsonObject& node)
    {
        const QString kind = kindOf(iface->role());
        QString name = iface->text(QAccessible::Name);
        // The menu bar, named as a screen reader says it on entering it.
        if (kind == u"menubar" && name.isEmpty())
            name = QStringLiteral("Menu principal");
        // Nothing to say: an empty caption, a picture without a name.
        if ((kind == u"text" || kind == u"img") && name.trimmed().isEmpty())
            return false;
        QObject* object = iface->object();
        if (!object)
            return false;
        // A unit beside a field whose name already says it: on its own it
        // would be read as a line of its own.
        if (kind == u"text" && object->property(kUnitOfNamedField).toBool())
            return false;
        const std::string id = PageIdOf(object);
        tree_.objects[id] = object;
        const QAccessible::State state = iface->state();
        node[QLatin1String("id")] = QString::fromStdString(id);
        node[QLatin1String("kind")] = kind;
        node[QLatin1String("name")] = name;
        const QString description = iface->text(QAccessible::Description);
        if (!description.isEmpty())
            node[QLatin1String("desc")] = description;
        QWidget* widget = widgetOf(iface);
        if (kind == u"spin") {
            node[QLatin1String("value")] = iface->text(QAccessible::Value);
            // A field that takes any 32-bit value has no range on the page:
            // the browser keeps a range's ends as 32-bit floats, and would
            // say 2147483648 for the largest value.
            QAccessibleValueInterface* value = iface->valueInterface();
            const qint64 min = value ? value->minimumValue().toLongLong() : 0;
            const qint64 max = value ? value->maximumValue().toLongLong() : 0;
            const bool anyValue =
                min == std::numeric_limits<std::int32_t>::min() && max == std::numeric_limits<std::int32_t>::max();
            if (value && !anyValue) {
                node[QLatin1String("min")] = min;
                node[QLatin1String("max")] = max;
            }
            node[QLatin1String("keyboard")] = QString::fromStdString(keyboardFor_(widget));
        }
        if (kind == u"button" && state.checkable)
            node[QLatin1String("pressed")] = state.checked ? 1 : 0;
        if (kind == u"menuitem") {
            if (state.hasPopup)
                node[QLatin1String("expanded")] = state.expanded ? 1 : 0;
            if (iface->parent() && iface->parent()->role() == QAccessible::MenuBar) {
                // Qt gives the access key as the title has it ("Alt+j"),
                // the page as it is written on the key ("Alt+J").
                QString keys = iface->text(QAccessible::Accelerator);
                if (!keys.isEmpty())
                    keys.back() = keys.back().toUpper();
                node[QLatin1String("keys")] = keys;
            }
        }
        if (state.disabled)
            node[QLatin1String("disabled")] = 1;
        if ((kind == u"spin" || kind == u"button") && state.focusable && widget && chain.count(widget))
            node[QLatin1String("tab")] = 1;
        const QRect rect = iface->rect();
        putRect(node, rect.translated(-parentOrigin));
        if (kind == u"menubar" || kind == u"menu")
            node[QLatin1String("children")] = children(iface, rect.topLeft(), chain);
        return true;
    }

    KeyboardForWidget keyboardFor_;
    AccessibleTree tree_;
};

} // namespace

std::string PageIdOf(const QObject* object)
{
    return 'o' + QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(object)), 16).toStdString();
}

AccessibleTree DescribeWindows(const QWidget* firstFocus, KeyboardForWidget keyboardFor)
{
    return Describer(keyboardFor).Describe(firstFocus);
}

} // namespace ombrix
