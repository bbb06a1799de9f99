// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// A screen reader's activation of an element: its control's default action.

#include "PageAccessibility.h"

#include "Page.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace ombrix {

// Turns an element's id into its control's press action, or into showing its menu when it has no
// press. PageActivated hands the id to the started PageAccessibility, if there is one; the object
// is looked up at once, but the action waits for the event loop through Later.
void PageAccessibility::Activated(const std::string& id)
{
    const auto found = objects_.find(id);
    if (found == objects_.end() || !found->second)
        return;
    // Captures a QPointer, which becomes null if the control is destroyed before the work runs;
    // hence the second test inside.
    Later([object = found->second] {
        if (!object)
            return;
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
}

void PageActivated(const std::string& id)
{
    if (PageAccessibility* access = PageAccessibility::Of())
        access->Activated(id);
}

} // namespace ombrix
