// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#pragma once
// A scale knob, as on a bench instrument: a spin box that steps through a
// fixed list of settings (1, 2, 5 and their powers of ten) and shows each
// as its text ("5 V/div"). The arrows and Page Up/Down turn it; it takes
// no typing. For screen readers a spin box whose value is that text.

#include <QSpinBox>

#include <cstdint>
#include <functional>
#include <vector>

namespace ombrix {

class TScaleKnob : public QSpinBox {
    Q_OBJECT
public:
    using Format = std::function<QString(std::int64_t setting)>;

    TScaleKnob(std::vector<std::int64_t> settings, Format format, QWidget* parent);

    std::int64_t Setting() const { return settings_[std::size_t(value())]; }
    // The setting nearest to the one asked for.
    void SetSetting(std::int64_t setting);
    // Writes the text again (the decimal separator changed).
    void Refresh();

    // 1, 2, 5 times each power of ten from first to last.
    static std::vector<std::int64_t> OneTwoFive(std::int64_t first, std::int64_t last);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    std::vector<std::int64_t> settings_;
    Format format_;
};

} // namespace ombrix
