// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The splash window shown while the program starts: no border, the logo and
// the version, closed by its own timer after three seconds.

#include <QDialog>

class QLabel;

namespace ombrix {

class TLogo;
class TTimer;

class TForm_Apresentation : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Apresentation(QWidget* parent = nullptr);

    TLogo* Image1;
    QLabel* Label_Kestrovan;
    QLabel* Label_Versao;
    TTimer* Timer1;

    // Closes the splash and asks for its destruction.
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ombrix
