// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A raised push button. Buttons of one parent act as radio buttons: exactly
// one is down, and a click on the one that is down leaves it down and is
// still reported. A click never takes the keyboard focus; Tab does, and then
// Space presses the button (and Enter too, in a group).

#include <QAbstractButton>

namespace ombrix {

class TSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    TSpeedButton(const QString& caption, QWidget* parent, bool grouped = true);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace ombrix
