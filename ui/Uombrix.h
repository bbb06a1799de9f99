// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The main window: the schematic with the eight value fields, the results,
// the saturation indicator and the OFF/ON switch; the menu and the status
// bar with its clock. It also holds the simulation tick and the commands.

#include "Circuit.h"
#include "Platform.h"
#include "SpokenNews.h"

#include <QMainWindow>

#include <array>
#include <string>

class QLabel;
class QAction;
class QMenu;

namespace ombrix {

class TFlashingLabel;
class TForm_Osciloscopio;
class TSchematic;
class TSpeedButton;
class TSpinEdit;
class TTimer;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(UiPlatform& platform, QWidget* parent = nullptr);

    // The About window is created after the main window (start-up) and
    // shown by "Sobre...".
    void SetAboutForm(QDialog* about) { about_ = about; }

    // Controls, by their names on the form.
    TSchematic* Image1;
    TSpinEdit* SEvi1;
    TSpinEdit* SEvi2;
    TSpinEdit* SElimInf;
    TSpinEdit* SElimSup;
    TSpinEdit* SEr1;
    TSpinEdit* SErf;
    TSpinEdit* SEr2;
    TSpinEdit* SErx;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Lvx;
    QLabel* Lvo;
    TFlashingLabel* FlashingLabel1;
    TSpeedButton* SpeedButton1;
    TSpeedButton* SpeedButton2;
    QWidget* StatusBar1;
    std::array<QLabel*, 4> Panels;
    TTimer* Timer1;
    TTimer* Timer2;
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* Close1;
    QAction* Manual1;
    QAction* Homepage1;
    QAction* About1;
    QAction* Osciloscopio1; // not in the menu bar: F8 and the context menus

    // Event handlers.
    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Timer1Timer();
    void Timer2Timer();
    void New1Click();
    void Open1Click();
    void Save1Click();
    void Close1Click();
    void Manual1Click();
    void Homepage1Click();
    void About1Click();
    void Osciloscopio1Click();

    // The oscilloscope's window, once opened.
    TForm_Osciloscopio* Oscilloscope() const { return oscilloscope_; }
    // The context menu of a control of the window (a field's own editing
    // items first), with "Osciloscópio".
    QMenu* NewContextMenu(QWidget* target);

    // The second half of "&Abrir": the circuit file called name (cut to its
    // first 255 characters) into the eight fields.
    void OpenCircuit(QString name);

    // The eight fields in the field order.
    const std::array<TSpinEdit*, kFieldCount>& Fields() const { return fields_; }

    // What the window has a screen reader say by itself (the switch, the
    // readings, the indicator, the short circuit); tests give it their clock.
    SpokenNews& News() { return news_; }

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createFields(QWidget* client);
    void createLabels(QWidget* client);
    void createSwitch(QWidget* client);
    void createStatusBar(QWidget* client);
    void createMenus();
    void createTimers();
    // UombrixOscilloscope.cpp: the command, its context menus, and the
    // tick's fields handed to the oscilloscope.
    void createOscilloscopeCommand();
    void FollowInOscilloscope(const CircuitParams& params);
    void readRegionalSettings();
    // Today in the user's short date format: the clock's date and the date
    // of saving.
    QString today() const;
    CircuitParams readCircuit() const;
    void setResultCaption(QLabel* label, const char* spokenName, const QString& caption,
                          int rightEdge);
    static void fitToRightEdge(QLabel* label, int rightEdge);

    UiPlatform& platform_;
    RegionalSettings regional_;
    std::string separator_; // the decimal separator as the volt display takes it
    std::array<TSpinEdit*, kFieldCount> fields_{};
    QDialog* about_ = nullptr;
    SpokenNews news_;
    bool activated_ = false;
    TForm_Osciloscopio* oscilloscope_ = nullptr;
};

} // namespace ombrix
