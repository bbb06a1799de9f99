// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The page's focus and the program's, each following the other.

#include "PageAccessibility.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace ombrix {

void PageAccessibility::Focused(const std::string& id)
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

// The page's focus on the element of what has the program's: the
// highlighted item of an open menu, else the focused widget. Only when that
// changes, and only from within the program, unless a box, dialog or menu
// takes it.
void PageAccessibility::followFocus()
{
    QObject* target = QApplication::focusWidget();
    if (QWidget* popup = QApplication::activePopupWidget()) {
        auto* menu = qobject_cast<QMenu*>(popup);
        target = menu && menu->activeAction() ? static_cast<QObject*>(menu->activeAction()) : popup;
    } else if (auto* bar = qobject_cast<QMenuBar*>(target); bar && bar->activeAction()) {
        target = bar->activeAction();
    }
    // A box or dialog shown modal has the keyboard, as on the desktop, even
    // when the browser's Qt has not given it the focus.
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
    page_.call<void>("focus", PageIdOf(target), takes);
}

void PageFocused(const std::string& id)
{
    if (PageAccessibility* access = PageAccessibility::Of())
        access->Focused(id);
}

} // namespace ombrix
