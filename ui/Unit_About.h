// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The About window: created once at start-up, kept hidden, and shown
// modally by "Sobre...". Only "OK" and the title-bar close button close it.

#include <QDialog>

class QLabel;

namespace ombrix {

class TLogo;
class TSpeedButton;

class TForm_About : public QDialog {
    Q_OBJECT
public:
    explicit TForm_About(QWidget* parent = nullptr);

    TLogo* Image1;
    QLabel* Label3;
    QLabel* Label_Versao;
    QLabel* Label4;
    QLabel* Label_Kestrovan;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* LabelContato;
    TSpeedButton* SpeedButton1;

    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ombrix
