// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// The oscilloscope's screen: a graticule of 10 x 8 divisions with its
// scales written below it, and the traces of one frame, Y-T (CH1 the driven
// input, a solid line; CH2 Vo, a dashed one) or X-Y (Vo against the input,
// with the operating point and the corners marked). Drawn with QPainter
// alone. For screen readers it is a chart whose description says what it
// shows (set by its window).

#include "Oscilloscope.h"

#include <QWidget>

#include <optional>
#include <string>

namespace ombrix {

enum class ScreenMode { YT, XY };

// What the screen shows.
struct ScreenPicture {
    ScreenMode mode = ScreenMode::YT;
    bool simulationOn = false;
    std::optional<OscilloscopeFrame> frame; // none while the simulation is off
    std::int64_t ch1PerDivision = 1000;     // mV
    std::int64_t ch2PerDivision = 5000;     // mV
    std::int64_t timePerDivision = 200000;  // ns
    DrivenInput input = DrivenInput::Vi1;
    std::string separator = ".";
};

// The keys' cursor: where it stands along the screen (the driven input in
// mV in X-Y, the time in ns in Y-T) and Vo there.
struct ScreenCursor {
    std::int64_t x = 0;
    Real vo = 0;
    bool shorted = false; // no Vo to mark
};

class TOscilloscopeScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 10;
    static constexpr int kRows = 8;
    static constexpr int kDivision = 50; // pixels

    explicit TOscilloscopeScreen(QWidget* parent);

    void Show(ScreenPicture picture);
    const ScreenPicture& Picture() const { return picture_; }
    // The cursor a sighted helper follows the keys by; none at first.
    void SetCursor(std::optional<ScreenCursor> cursor);
    const std::optional<ScreenCursor>& Cursor() const { return cursor_; }
    // What the keys said last: the chart's value for a screen reader.
    void SetSaid(const QString& text) { said_ = text; }
    const QString& Said() const { return said_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF graticule() const;
    void drawGrid(QPainter& p) const;
    void drawHeader(QPainter& p) const;
    void drawScales(QPainter& p) const;
    void drawTimeTrace(QPainter& p, bool output) const;
    void drawTransfer(QPainter& p) const;
    void drawNotice(QPainter& p, const QString& title, const QString& detail) const;
    void drawFocus(QPainter& p) const;
    void drawCursor(QPainter& p) const;
    qreal xOfVolts(const Real& volts) const;
    qreal yOfVolts(const Real& volts, std::int64_t perDivision) const;

    ScreenPicture picture_;
    std::optional<ScreenCursor> cursor_;
    QString said_;
};

} // namespace ombrix
