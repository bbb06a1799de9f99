// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The window "Osciloscópio": a function generator on one input, a
// two-channel oscilloscope on the input and Vo, Y-T or X-Y, its readouts
// and the table of the X-Y points. It follows the main window's fields at
// each tick of the simulation (Follow) and shows that the simulation is off
// while it is (SetSimulationOn).

#include "ChartNews.h"
#include "Circuit.h"
#include "OscilloscopeScreen.h"
#include "PlotExplorer.h"
#include "Platform.h"

#include <QWidget>

#include <array>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace ombrix {

class TFlashingLabel;
class TScaleKnob;

class TForm_Osciloscopio : public QWidget {
    Q_OBJECT
public:
    TForm_Osciloscopio(UiPlatform& platform, QWidget* owner);

    // The fields as a tick read them.
    void Follow(const CircuitParams& params);
    void SetSimulationOn(bool on);

    // Controls, by their names on the form.
    TOscilloscopeScreen* Tela;
    QRadioButton* RBModoYT;
    QRadioButton* RBModoXY;
    QRadioButton* RBSenoidal;
    QRadioButton* RBTriangular;
    QRadioButton* RBQuadrada;
    QSpinBox* SEAmplitude;
    QSpinBox* SEFrequencia;
    QRadioButton* RBVi1;
    QRadioButton* RBVi2;
    TScaleKnob* KCanal1;
    TScaleKnob* KCanal2;
    TScaleKnob* KTempo;
    QLabel* LCanal1;
    QLabel* LCanal2;
    QLabel* LGanho;
    TFlashingLabel* FlashingLabel1;
    QCheckBox* CBSom;
    QCheckBox* CBInverter;
    QLabel* LTeclas;
    QLabel* LSemSom;
    QLabel* LTabela;
    QWidget* Tabela;

    Generator CurrentGenerator() const;
    // What the chart says of itself now.
    QString Description() const { return description_; }
    ChartNews& News() { return news_; }
    TPlotExplorer& Explorer() { return *explorer_; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Everything a frame is computed from: a tick that brings the same
    // draws nothing new (the display is triggered, so it stands still).
    struct FrameKey {
        std::array<std::int32_t, kFieldCount> fields{};
        bool on = false;
        int waveform = 0;
        std::int32_t amplitude = 0;
        std::int32_t frequency = 0;
        int input = 0;
        std::int64_t ch1 = 0;
        std::int64_t ch2 = 0;
        std::int64_t time = 0;
        int mode = 0;
        std::string separator;
        bool operator==(const FrameKey&) const = default;
    };

    QWidget* createModeBox();
    QWidget* createGeneratorBox();
    QWidget* createScalesBox();
    QWidget* createReadouts();
    QWidget* createSoundBox();
    void setTabOrder();
    void readRegionalSettings();
    void refresh();
    void showReadouts(const ScreenPicture& picture);
    void showTable(const ScreenPicture& picture);

    UiPlatform& platform_;
    std::string separator_ = ".";
    CircuitParams params_;
    bool on_ = false;
    ChartNews news_;
    TPlotExplorer* explorer_;
    QString description_;
    std::optional<FrameKey> lastKey_;
};

} // namespace ombrix
