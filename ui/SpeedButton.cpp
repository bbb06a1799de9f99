// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "SpeedButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <qdrawutil.h>

namespace ombrix {

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent, bool grouped)
    : QAbstractButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setCheckable(grouped);
    setAutoExclusive(grouped);
}

QSize TSpeedButton::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + 12, fontMetrics().height() + 8);
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const bool pushedIn = isDown() || isChecked();
    p.fillRect(rect(), pal.button());
    if (isChecked() && !isDown()) // the down button of a group: a fine checkered face
        p.fillRect(rect(), QBrush(pal.light().color(), Qt::Dense4Pattern));
    qDrawWinButton(&p, rect(), pal, pushedIn);
    p.setPen(pal.buttonText().color());
    p.drawText(rect().translated(pushedIn ? 1 : 0, pushedIn ? 1 : 0), Qt::AlignCenter, text());
}

namespace {

// Screen readers see a (toggle) push button named by its caption; its Press
// and Toggle actions both do what a click does.
class SpeedButtonAccessible : public QAccessibleWidget {
public:
    explicit SpeedButtonAccessible(TSpeedButton* button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    TSpeedButton* button() const { return static_cast<TSpeedButton*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return button()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        s.pressed = button()->isDown() || button()->isChecked();
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        if (button()->isCheckable())
            names << toggleAction();
        return names;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& name) override
    {
        if (button()->isEnabled() && (name == pressAction() || name == toggleAction()))
            button()->click();
    }
};

QAccessibleInterface* speedButtonFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ombrix::TSpeedButton") && object && object->isWidgetType())
        return new SpeedButtonAccessible(static_cast<TSpeedButton*>(object));
    return nullptr;
}

} // namespace

void TSpeedButton::InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(speedButtonFactory);
        installed = true;
    }
}

} // namespace ombrix
