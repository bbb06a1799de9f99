// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The browser draws the program into canvases, which a screen reader cannot
// read. Here the program describes its shown windows to the page, as the
// windows describe themselves to screen readers through Qt (names, roles,
// values, states, places), and the page (web/ombrix-access.js) keeps a
// hidden copy of them, one element per control, that screen readers read
// and the keyboard moves through.
//
// The description is made again after any change Qt reports to screen
// readers (at most once per pass of the event loop), and handed to the page
// only when it differs from the last one, so an unchanged window costs the
// page nothing. The focus follows both ways: the page focuses the element of
// what has the program's focus, and an element the page focuses (a screen
// reader's command, a Tab from the page) gives the program's focus to its
// widget. While the simulation is ON, the page also hears the readings and
// the saturation indicator, no more than once a second. A box is heard when
// it takes the focus, as a dialog described by its message: said once, by
// the screen reader itself, never again by the page.
//
// Qt's own view for screen readers (switched on by a button it adds to each
// window) stays off: this one takes its place.

#include "WebAccessibility.h"

#include "Accessibility.h"
#include "Application.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace ombrix {

namespace {

// At most one announcement of the readings a second; the first after ON
// once the simulation has ticked a few times.
constexpr qint64 kReadingsInterval = 1000;
constexpr qint64 kFirstReadings = 300;

// The element the page makes for each role the program's windows have; an
// empty kind: no element, its children are taken up by its parent.
const char* kindOf(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::EditableText: // the program's text boxes are its number fields
    case QAccessible::SpinBox:
        return "spin";
    case QAccessible::Button:
    case QAccessible::CheckBox:
        return "button";
    case QAccessible::StaticText:
    case QAccessible::Clock:
        return "text";
    case QAccessible::Graphic:
        return "img";
    case QAccessible::MenuBar:
        return "menubar";
    case QAccessible::PopupMenu:
        return "menu";
    case QAccessible::MenuItem:
        return "menuitem";
    case QAccessible::Separator:
        return "separator";
    default:
        return "";
    }
}

std::string idOf(const QObject* object)
{
    char id[32];
    std::snprintf(id, sizeof id, "o%llx", static_cast<unsigned long long>(reinterpret_cast<quintptr>(object)));
    return id;
}

void appendString(std::string& out, const QString& text)
{
    out += '"';
    for (const char c : text.toStdString()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void appendField(std::string& out, const char* name, const QString& value)
{
    out += ",\"";
    out += name;
    out += "\":";
    appendString(out, value);
}

void appendField(std::string& out, const char* name, long long value)
{
    out += ",\"";
    out += name;
    out += "\":";
    out += std::to_string(value);
}

void appendRect(std::string& out, const QRect& rect)
{
    appendField(out, "x", rect.x());
    appendField(out, "y", rect.y());
    appendField(out, "w", rect.width());
    appendField(out, "h", rect.height());
}

QWidget* widgetOf(QAccessibleInterface* iface)
{
    QObject* object = iface->object();
    return object && object->isWidgetType() ? static_cast<QWidget*>(object) : nullptr;
}

// The place of each widget of a window in its Tab order, which runs in a
// circle: counted from start, the control the window's focus started on,
// or else from the window.
std::map<const QWidget*, int> focusChainOf(QWidget* window, QWidget* start)
{
    std::map<const QWidget*, int> order;
    QWidget* first = start && start->window() == window ? start : window;
    QWidget* w = first;
    for (int i = 0; w && !order.count(w); ++i) {
        order[w] = i;
        w = w->nextInFocusChain();
    }
    return order;
}

class PageAccessibility : public QObject {
public:
    PageAccessibility(emscripten::val page, KeyboardForWidget keyboardFor)
        : QObject(qApp), page_(std::move(page)), keyboardFor_(keyboardFor)
    {
        instance_ = this;
        // Widgets tell screen readers of some changes only while one is
        // listening: this view always is.
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
        QAccessible::installUpdateHandler(&PageAccessibility::changed);
        // At once: Qt gives its own text box the page's focus as the
        // program's focus moves, and the page must know where it goes.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (!firstFocus_ && now && qobject_cast<QMainWindow*>(now->window()))
                firstFocus_ = now;
            followFocus();
            schedule();
        });
        readingsTimer_.setSingleShot(true);
        connect(&readingsTimer_, &QTimer::timeout, this, [this] { announceReadings(); });
        sinceReadings_.start();
        page_.call<void>("start", emscripten::val::module_property("ombrixAccessFocused"),
                         emscripten::val::module_property("ombrixAccessActivated"));
        schedule();
    }

    static PageAccessibility* instance() { return instance_; }

    // The page has focused the element of id: the program's focus follows.
    void focused(const std::string& id)
    {
        const auto found = objects_.find(id);
        if (found == objects_.end() || !found->second || !found->second->isWidgetType())
            return;
        auto* widget = static_cast<QWidget*>(found->second.data());
        if (widget->hasFocus() || !widget->isEnabled() || !widget->isVisible())
            return;
        widget->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
        schedule();
    }

    // A screen reader has activated the element of id (a button, a menu
    // item) without the keys the program takes: its default action.
    void activated(const std::string& id)
    {
        const auto found = objects_.find(id);
        if (found == objects_.end() || !found->second)
            return;
        QPointer<QObject> object = found->second;
        QTimer::singleShot(0, qApp, [object] {
            if (!object)
                return;
            ErrorReport::Run([object] {
                QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
                QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
                if (!actions)
                    return;
                const QStringList names = actions->actionNames();
                if (names.contains(QAccessibleActionInterface::pressAction()))
                    actions->doAction(QAccessibleActionInterface::pressAction());
                else if (names.contains(QAccessibleActionInterface::showMenuAction()))
                    actions->doAction(QAccessibleActionInterface::showMenuAction());
            });
        });
    }

private:
    static void changed(QAccessibleEvent*)
    {
        if (instance_)
            instance_->schedule();
    }

    void schedule()
    {
        if (scheduled_)
            return;
        scheduled_ = true;
        QTimer::singleShot(0, this, [this] {
            scheduled_ = false;
            update();
        });
    }

    void update()
    {
        objects_.clear();

        std::string out = "[";
        bool first = true;
        const QPoint origin = QGuiApplication::primaryScreen()->geometry().topLeft();
        for (QWidget* window : windowsInOrder()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(window);
            if (!iface)
                continue;
            if (!first)
                out += ',';
            first = false;
            const std::string id = idOf(window);
            objects_[id] = window;
            const QAccessible::Role role = iface->role();
            // A message box is a dialog like the others, named by its title
            // and described by its message, not an alert dialog: Chromium
            // announces an alert dialog that appears twice over, and Orca
            // says it each time and then once more as it takes the focus
            // (three times in all); a dialog is said once, as the focus
            // comes into it ("Ombrix diálogo Curto-circuito em Vi2").
            const char* kind = role == QAccessible::PopupMenu ? "menu"
                               : window == mainWindow_ ? "window"
                                                       : "dialog";
            QString name = iface->text(QAccessible::Name);
            if (name.isEmpty() && std::string(kind) == "menu") {
                // A menu is named as its item in the menu bar: "Arquivo".
                if (auto* menu = qobject_cast<QMenu*>(window))
                    name = menu->title().remove(QLatin1Char('&'));
            } else if (name.isEmpty()) {
                name = window->windowTitle().isEmpty() ? QString::fromUtf16(kApplicationTitle) : window->windowTitle();
            }
            out += "{\"id\":\"" + id + "\",\"kind\":\"" + kind + '"';
            appendField(out, "name", name);
            appendField(out, "modal", window->isModal() ? 1 : 0);
            appendRect(out, iface->rect().translated(-origin));
            out += ",\"children\":";
            const std::map<const QWidget*, int> chain = focusChainOf(window, firstFocus_);
            appendChildren(out, iface, iface->rect().topLeft(), chain);
            out += '}';
        }
        out += ']';

        if (out != shown_) {
            shown_ = out;
            page_.call<void>("update", out);
        }
        followFocus();
        readNews();
        news();
    }

    // The main window first (the program's order on the page), then the
    // boxes, dialogs and menus shown over it.
    std::vector<QWidget*> windowsInOrder()
    {
        std::vector<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (qobject_cast<QMainWindow*>(window)) {
                mainWindow_ = window;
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
            if (*kindOf(child->role()))
                found.push_back(child);
            else if (!qobject_cast<QWindow*>(child->object()) && !(widgetOf(child) && widgetOf(child)->isWindow()))
                collect(child, found);
        }
    }

    // The children's elements: the menu bar first, then the controls in
    // the window's Tab order, then the rest in their own order.
    void appendChildren(std::string& out, QAccessibleInterface* iface, QPoint parentOrigin,
                        const std::map<const QWidget*, int>& chain)
    {
        std::vector<QAccessibleInterface*> children;
        collect(iface, children);
        const auto rank = [&chain](QAccessibleInterface* child) {
            if (child->role() == QAccessible::MenuBar)
                return -1;
            QWidget* widget = widgetOf(child);
            const auto found = widget && child->state().focusable ? chain.find(widget) : chain.end();
            return found != chain.end() ? found->second : int(chain.size());
        };
        std::stable_sort(children.begin(), children.end(),
                         [&rank](QAccessibleInterface* a, QAccessibleInterface* b) { return rank(a) < rank(b); });
        out += '[';
        bool first = true;
        for (QAccessibleInterface* child : children) {
            if (appendNode(out, child, parentOrigin, chain, first))
                first = false;
        }
        out += ']';
    }

    bool appendNode(std::string& out, QAccessibleInterface* iface, QPoint parentOrigin,
                    const std::map<const QWidget*, int>& chain, bool first)
    {
        const std::string kind = kindOf(iface->role());
        QString name = iface->text(QAccessible::Name);
        // The menu bar, named as a screen reader says it on entering it.
        if (kind == "menubar" && name.isEmpty())
            name = QStringLiteral("Menu principal");
        // Nothing to say: an empty caption, a picture without a name.
        if ((kind == "text" || kind == "img") && name.trimmed().isEmpty())
            return false;
        QObject* object = iface->object();
        if (!object)
            return false;
        // A unit beside a field whose name already says it: on its own it
        // would be read as a line of its own.
        if (kind == "text" && object->property(kUnitOfNamedField).toBool())
            return false;
        const std::string id = idOf(object);
        objects_[id] = object;
        const QAccessible::State state = iface->state();
        if (!first)
            out += ',';
        out += "{\"id\":\"" + id + "\",\"kind\":\"" + kind + '"';
        appendField(out, "name", name);
        const QString description = iface->text(QAccessible::Description);
        if (!description.isEmpty())
            appendField(out, "desc", description);
        QWidget* widget = widgetOf(iface);
        if (kind == "spin") {
            appendField(out, "value", iface->text(QAccessible::Value));
            // A field that takes any 32-bit value has no range on the page:
            // the browser keeps a range's ends as 32-bit floats, and would
            // say 2147483648 for the largest value.
            QAccessibleValueInterface* value = iface->valueInterface();
            const long long min = value ? value->minimumValue().toLongLong() : 0;
            const long long max = value ? value->maximumValue().toLongLong() : 0;
            const bool anyValue =
                min == std::numeric_limits<std::int32_t>::min() && max == std::numeric_limits<std::int32_t>::max();
            if (value && !anyValue) {
                appendField(out, "min", min);
                appendField(out, "max", max);
            }
            appendField(out, "keyboard", QString::fromStdString(keyboardFor_(widget)));
        }
        if (kind == "button" && state.checkable)
            appendField(out, "pressed", state.checked ? 1 : 0);
        if (kind == "menuitem") {
            if (state.hasPopup)
                appendField(out, "expanded", state.expanded ? 1 : 0);
            if (iface->parent() && iface->parent()->role() == QAccessible::MenuBar) {
                // Qt gives the access key as the title has it ("Alt+j"),
                // the page as it is written on the key ("Alt+J").
                QString keys = iface->text(QAccessible::Accelerator);
                if (!keys.isEmpty())
                    keys.back() = keys.back().toUpper();
                appendField(out, "keys", keys);
            }
        }
        if (state.disabled)
            appendField(out, "disabled", 1);
        if ((kind == "spin" || kind == "button") && state.focusable && widget && chain.count(widget))
            appendField(out, "tab", 1);
        const QRect rect = iface->rect();
        appendRect(out, rect.translated(-parentOrigin));
        if (kind == "menubar" || kind == "menu") {
            out += ",\"children\":";
            appendChildren(out, iface, rect.topLeft(), chain);
        }
        out += '}';
        return true;
    }

    // What the page hears while ON: the main window's readings, its
    // saturation indicator (also while it blinks) and whether ON is pressed.
    void readNews()
    {
        readings_.clear();
        indicator_.clear();
        on_ = false;
        if (!mainWindow_)
            return;
        const auto named = [this](const char* name) -> QAccessibleInterface* {
            QWidget* widget = mainWindow_->findChild<QWidget*>(QLatin1String(name));
            return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        };
        QStringList readings;
        for (const char* name : {"Lvx", "Lvo"})
            if (QAccessibleInterface* iface = named(name))
                readings << iface->text(QAccessible::Name);
        readings_ = readings.join(QStringLiteral(", "));
        if (QAccessibleInterface* iface = named("FlashingLabel1"))
            indicator_ = iface->text(QAccessible::Name);
        if (QAccessibleInterface* iface = named("SpeedButton2"))
            on_ = iface->state().checked;
    }

    // The page's focus on the element of what has the program's: the
    // highlighted item of an open menu, else the focused widget. Only when
    // that changes, and only from within the program, unless a box, dialog
    // or menu takes it.
    void followFocus()
    {
        QObject* target = QApplication::focusWidget();
        if (QWidget* popup = QApplication::activePopupWidget()) {
            auto* menu = qobject_cast<QMenu*>(popup);
            target = menu && menu->activeAction() ? static_cast<QObject*>(menu->activeAction()) : popup;
        } else if (auto* bar = qobject_cast<QMenuBar*>(target); bar && bar->activeAction()) {
            target = bar->activeAction();
        }
        // A box or dialog shown modal has the keyboard, as on the desktop,
        // even when the browser's Qt has not given it the focus.
        if (QWidget* modal = QApplication::activeModalWidget();
            modal && !QApplication::activePopupWidget() &&
            !(target && target->isWidgetType() && static_cast<QWidget*>(target)->window() == modal)) {
            QWidget* inside = modal->focusWidget();
            for (QWidget* w = modal->nextInFocusChain(); !inside && w && w != modal; w = w->nextInFocusChain())
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(modal) && w->isEnabled())
                    inside = w;
            modal->activateWindow();
            if (inside)
                inside->setFocus(Qt::ActiveWindowFocusReason);
            target = inside ? static_cast<QObject*>(inside) : modal;
        }
        if (target == focus_)
            return;
        focus_ = target;
        if (!target)
            return;
        const QWidget* window = target->isWidgetType() ? static_cast<QWidget*>(target)->window() : nullptr;
        const bool takes = QApplication::activePopupWidget() || (window && window != mainWindow_);
        page_.call<void>("focus", idOf(target), takes);
    }

    // While ON: the readings when they change, at most once a second; the
    // indicator when it changes.
    void news()
    {
        if (on_ && !wasOn_) {
            // Switched ON: the readings once the first ticks have made them.
            heardReadings_.clear();
            heardIndicator_ = indicator_;
            wasOn_ = true;
            readingsTimer_.start(int(kFirstReadings));
            return;
        }
        wasOn_ = on_;
        if (!on_) {
            readingsTimer_.stop();
            return;
        }
        if (indicator_ != heardIndicator_) {
            heardIndicator_ = indicator_;
            if (!indicator_.isEmpty())
                page_.call<void>("announce", indicator_.toStdString());
        }
        if (readings_ == heardReadings_ || readingsTimer_.isActive())
            return;
        const qint64 wait = kReadingsInterval - sinceReadings_.elapsed();
        if (wait <= 0)
            announceReadings();
        else
            readingsTimer_.start(int(wait));
    }

    void announceReadings()
    {
        if (!on_ || readings_ == heardReadings_)
            return;
        heardReadings_ = readings_;
        sinceReadings_.restart();
        page_.call<void>("announce", readings_.toStdString());
    }

    static inline PageAccessibility* instance_ = nullptr;
    emscripten::val page_;
    KeyboardForWidget keyboardFor_;
    bool scheduled_ = false;
    std::string shown_;
    std::map<std::string, QPointer<QObject>> objects_;
    QPointer<QWidget> mainWindow_;
    QPointer<QWidget> firstFocus_; // where the main window's focus started: its first control
    QPointer<QObject> focus_;
    QString readings_;
    QString indicator_;
    bool on_ = false;
    bool wasOn_ = false;
    QString heardReadings_;
    QString heardIndicator_;
    QTimer readingsTimer_;
    QElapsedTimer sinceReadings_;
};

void pageFocused(const std::string& id)
{
    if (PageAccessibility* access = PageAccessibility::instance())
        access->focused(id);
}

void pageActivated(const std::string& id)
{
    if (PageAccessibility* access = PageAccessibility::instance())
        access->activated(id);
}

} // namespace

void StartPageAccessibility(KeyboardForWidget keyboardFor)
{
    const emscripten::val page = emscripten::val::global("window")["ombrixAccess"];
    if (page.isUndefined() || PageAccessibility::instance())
        return;
    new PageAccessibility(page, keyboardFor); // the application's, as long as the page
}

} // namespace ombrix

EMSCRIPTEN_BINDINGS(ombrix_access)
{
    emscripten::function("ombrixAccessFocused", &ombrix::pageFocused);
    emscripten::function("ombrixAccessActivated", &ombrix::pageActivated);
}
