// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ScaleKnob.h"

#include "Oscilloscope.h"

#include <QLineEdit>

#include <cstdlib>

namespace ombrix {

// A spin box whose value is an index into settings_, while format_ makes the text shown for it.
// SetSetting turns a setting into an index, and the overrides translate between index and text for
// QSpinBox. The list needs at least one setting.
TScaleKnob::TScaleKnob(std::vector<std::int64_t> settings, Format format, QWidget* parent)
    : QSpinBox(parent), settings_(std::move(settings)), format_(std::move(format))
{
    setRange(0, int(settings_.size()) - 1);
    setWrapping(false);
    lineEdit()->setReadOnly(true);
    setAlignment(Qt::AlignRight);
}

void TScaleKnob::SetSetting(std::int64_t setting)
{
    std::size_t best = 0;
    for (std::size_t i = 1; i < settings_.size(); ++i) {
        // Among 1, 2 and 5, asking for 3 gives 2. On a tie the earlier one stays: 15 between 10
        // and 20 gives 10.
        if (std::llabs(settings_[i] - setting) < std::llabs(settings_[best] - setting))
            best = i;
    }
    setValue(int(best));
}

void TScaleKnob::Refresh()
{
    // Written directly, because the value itself has not changed.
    lineEdit()->setText(textFromValue(value()));
}

std::vector<std::int64_t> TScaleKnob::OneTwoFive(std::int64_t first, std::int64_t last)
{
    return ScaleSteps(first, last);
}

QString TScaleKnob::textFromValue(int value) const
{
    if (value < 0 || std::size_t(value) >= settings_.size())
        return {};
    return format_(settings_[std::size_t(value)]);
}

int TScaleKnob::valueFromText(const QString& text) const
{
    for (std::size_t i = 0; i < settings_.size(); ++i) {
        if (format_(settings_[i]) == text)
            return int(i);
    }
    // Text that matches no setting keeps the current one.
    return value();
}

QValidator::State TScaleKnob::validate(QString& text, int&) const
{
    for (const std::int64_t s : settings_) {
        if (format_(s) == text)
            return QValidator::Acceptable;
    }
    return QValidator::Intermediate;
}

} // namespace ombrix
