// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The oscilloscope's screen walked with the keys and heard: the arrows,
// Page Up/Down and Home/End move a cursor along the curve (X-Y) or the time
// (Y-T) and say each point; Space or P plays the whole curve after a
// sentence of what it is, S stops it (and Esc, while it plays); M follows
// the operating point of the fields; D says the description again; H says
// the keys; O switches the sound on and off. Letters without Ctrl or Alt:
// neither Orca nor NVDA takes them in an application (their own keys have
// their modifier, or the numeric keypad), and Tab still leaves the screen.

#include "CurveSound.h"
#include "OscilloscopeExplore.h"
#include "OscilloscopeScreen.h"

#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;

namespace ombrix {

class TPlotExplorer : public QObject {
    Q_OBJECT
public:
    // What the screen shows now.
    struct View {
        bool xy = false;
        const CircuitParams* params = nullptr;
        const Generator* generator = nullptr;
        const OscilloscopeFrame* frame = nullptr; // none while the simulation is off
        std::int64_t timePerDivision = 0;
        std::string separator;
        QString description;
    };

    TPlotExplorer(TOscilloscopeScreen* screen, std::unique_ptr<SoundOutput> output, bool screenReaderRunning);

    // The screen has been drawn anew from view.
    void Shows(const View& view);
    // A key pressed on the screen; false for a key it leaves alone.
    bool Key(int key, Qt::KeyboardModifiers modifiers);

    CurveSound& Sound() { return *sound_; }
    bool Monitoring() const { return monitoring_; }
    // The cursor's place among Places(), if it stands on one.
    std::optional<std::size_t> At() const { return at_; }
    const std::vector<ExplorePlace>& Places() const { return places_; }

    static QString KeysText();

signals:
    // The key switched the sound on or off.
    void SoundSwitched(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void say(const QString& text, Politeness politeness = Politeness::Assertive);
    void moveTo(std::size_t index);
    void step(std::ptrdiff_t by);
    void play();
    void switchMonitor();
    void follow();
    void ensureCurve();

    TOscilloscopeScreen* screen_;
    std::unique_ptr<CurveSound> sound_;
    bool xy_ = false;
    bool on_ = false; // a frame is shown
    DrivenInput input_ = DrivenInput::Vi1;
    std::string separator_;
    QString description_;
    QString sentence_;
    CurvePoint operating_;
    std::vector<ExplorePlace> places_;
    std::optional<std::size_t> at_;
    bool monitoring_ = false;
    QString followed_;
    // The Y-T curve is heard from its own evaluations, made when first needed.
    bool curveReady_ = false;
    CircuitParams params_;
    Generator generator_;
    std::int64_t timePerDivision_ = 0;
};

} // namespace ombrix
