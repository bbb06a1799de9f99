// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A raised push button that never takes the keyboard focus. Buttons of one
// parent act as radio buttons: exactly one is down, and a click on the one
// that is down leaves it down and is still reported.

#include <QAbstractButton>

namespace ombrix {

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& caption, QWidget* parent, bool grouped = true);

    QSize sizeHint() const override;

    // Lets screen readers and automation clients press it like a click.
    static void InstallAccessibility();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace ombrix
