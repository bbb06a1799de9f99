// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Unit_Osciloscopio.h"

#include "FlashingLabel.h"
#include "OscilloscopeText.h"
#include "PointsTable.h"
#include "ScaleKnob.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <array>
#include <initializer_list>
#include <vector>

namespace ombrix {

namespace {

const QColor kChannel1Text(0x7a, 0x5c, 0x00);
const QColor kChannel2Text(0x00, 0x5f, 0x80);
const QColor kGreen(0x00, 0x80, 0x00);

QString qs(const std::string& text)
{
    return QString::fromStdString(text);
}

QRadioButton* radio(const char* name, const QString& caption, const QString& spokenName, QWidget* parent)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(spokenName);
    return button;
}

// One choice of a few, side by side, the first chosen.
QHBoxLayout* exclusiveRow(QWidget* box, std::initializer_list<QRadioButton*> buttons)
{
    auto* row = new QHBoxLayout;
    auto* choice = new QButtonGroup(box);
    for (QRadioButton* b : buttons) {
        choice->addButton(b);
        row->addWidget(b);
    }
    (*buttons.begin())->setChecked(true);
    return row;
}

// A number with its unit written after it.
QSpinBox* valueBox(const char* name, int minimum, int maximum, const QString& unit, const QString& spokenName,
                   QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setSuffix(unit);
    box->setAccessibleName(spokenName);
    return box;
}

QGroupBox* group(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setAccessibleName(title);
    return box;
}

} // namespace

TForm_Osciloscopio::TForm_Osciloscopio(UiPlatform& platform, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      platform_(platform),
      news_(&SpokenNews::SteadyMilliseconds,
            [this](const QString& text, Politeness politeness) { Announce(Tela, text, politeness); })
{
    setObjectName(QStringLiteral("Form_Osciloscopio"));
    setWindowTitle(QStringLiteral("Osciloscópio"));
    if (owner)
        setFont(owner->font());
    setAccessibleDescription(QStringLiteral(
        "Gerador de funções numa entrada e osciloscópio de dois canais: CH1 na entrada, CH2 em Vo. Esc fecha."));

    Tela = new TOscilloscopeScreen(this);
    Tela->setToolTip(TPlotExplorer::KeysText());
    explorer_ = new TPlotExplorer(Tela, platform_.CurveSoundOutput(), platform_.ScreenReaderRunning());
    auto* left = new QVBoxLayout;
    left->addWidget(Tela);
    left->addWidget(createReadouts());
    LTabela = new QLabel(this);
    LTabela->setObjectName(QStringLiteral("LTabela"));
    Tabela = NewPointsTable(this);
    Tabela->setFixedHeight(150);
    LTabela->setBuddy(Tabela);
    left->addWidget(LTabela);
    left->addWidget(Tabela);
    auto* right = new QVBoxLayout;
    right->addWidget(createModeBox());
    right->addWidget(createGeneratorBox());
    right->addWidget(createScalesBox());
    right->addWidget(createSoundBox());
    right->addStretch(1);
    auto* all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right);
    all->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder();

    // Esc closes the window, as it closes a dialog (on the screen, while the
    // curve plays, it stops the sound first).
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    for (QRadioButton* b : {RBModoYT, RBModoXY, RBSenoidal, RBTriangular, RBQuadrada, RBVi1, RBVi2})
        connect(b, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                refresh();
        });
    for (QSpinBox* s : {SEAmplitude, SEFrequencia, static_cast<QSpinBox*>(KCanal1),
                        static_cast<QSpinBox*>(KCanal2), static_cast<QSpinBox*>(KTempo)})
        connect(s, &QSpinBox::valueChanged, this, [this] { refresh(); });
    readRegionalSettings();
}

QWidget* TForm_Osciloscopio::createModeBox()
{
    QGroupBox* box = group(QStringLiteral("Modo"), this);
    RBModoYT = radio("RBModoYT", QStringLiteral("Y-T"), QStringLiteral("Modo Y-T: tensões no tempo"), box);
    RBModoXY = radio("RBModoXY", QStringLiteral("X-Y"), QStringLiteral("Modo X-Y: Vo contra a entrada"), box);
    box->setLayout(exclusiveRow(box, {RBModoYT, RBModoXY}));
    return box;
}

QWidget* TForm_Osciloscopio::createGeneratorBox()
{
    QGroupBox* box = group(QStringLiteral("Gerador de funções"), this);
    auto* form = new QFormLayout(box);
    RBSenoidal = radio("RBSenoidal", QStringLiteral("Senoidal"), QStringLiteral("Onda senoidal"), box);
    RBTriangular = radio("RBTriangular", QStringLiteral("Triangular"), QStringLiteral("Onda triangular"), box);
    RBQuadrada = radio("RBQuadrada", QStringLiteral("Quadrada"), QStringLiteral("Onda quadrada"), box);
    form->addRow(QStringLiteral("Forma:"), exclusiveRow(box, {RBSenoidal, RBTriangular, RBQuadrada}));
    SEAmplitude = valueBox("SEAmplitude", 0, kMaxAmplitude, QStringLiteral(" mV"),
                           QStringLiteral("Amplitude do gerador, em milivolts de pico"), box);
    SEAmplitude->setValue(Generator{}.amplitude);
    SEAmplitude->setSingleStep(100);
    form->addRow(QStringLiteral("Amplitude (pico):"), SEAmplitude);
    SEFrequencia = valueBox("SEFrequencia", 1, kMaxFrequency, QStringLiteral(" Hz"),
                            QStringLiteral("Frequência do gerador, em hertz"), box);
    SEFrequencia->setValue(Generator{}.frequency);
    form->addRow(QStringLiteral("Frequência:"), SEFrequencia);
    RBVi1 = radio("RBVi1", QStringLiteral("Vi1"), QStringLiteral("Gerador em Vi1"), box);
    RBVi2 = radio("RBVi2", QStringLiteral("Vi2"), QStringLiteral("Gerador em Vi2"), box);
    form->addRow(QStringLiteral("Entrada:"), exclusiveRow(box, {RBVi1, RBVi2}));
    auto* note = new QLabel(QStringLiteral("O campo da entrada dá o nível contínuo."), box);
    note->setWordWrap(true);
    form->addRow(note);
    return box;
}

QWidget* TForm_Osciloscopio::createScalesBox()
{
    QGroupBox* box = group(QStringLiteral("Escalas"), this);
    auto* form = new QFormLayout(box);
    const auto volts = [this](std::int64_t mv) { return qs(VoltsPerDivisionText(mv, separator_)); };
    KCanal1 = new TScaleKnob(TScaleKnob::OneTwoFive(1, 5000000), volts, box);
    KCanal1->setObjectName(QStringLiteral("KCanal1"));
    KCanal1->SetSetting(1000);
    KCanal1->setAccessibleName(QStringLiteral("Canal 1, entrada, volts por divisão"));
    form->addRow(QStringLiteral("CH1 (entrada):"), KCanal1);
    KCanal2 = new TScaleKnob(TScaleKnob::OneTwoFive(1, 5000000), volts, box);
    KCanal2->setObjectName(QStringLiteral("KCanal2"));
    KCanal2->SetSetting(5000);
    KCanal2->setAccessibleName(QStringLiteral("Canal 2, Vo, volts por divisão"));
    form->addRow(QStringLiteral("CH2 (Vo):"), KCanal2);
    KTempo = new TScaleKnob(TScaleKnob::OneTwoFive(kMinTimePerDivision, kMaxTimePerDivision),
                            [this](std::int64_t ns) { return qs(TimePerDivisionText(ns, separator_)); }, box);
    KTempo->setObjectName(QStringLiteral("KTempo"));
    KTempo->SetSetting(200000);
    KTempo->setAccessibleName(QStringLiteral("Base de tempo, tempo por divisão"));
    form->addRow(QStringLiteral("Tempo:"), KTempo);
    return box;
}

QWidget* TForm_Osciloscopio::createSoundBox()
{
    QGroupBox* box = group(QStringLiteral("Som"), this);
    auto* column = new QVBoxLayout(box);
    CurveSound& sound = explorer_->Sound();
    CBSom = new QCheckBox(QStringLiteral("Som da curva"), box);
    CBSom->setObjectName(QStringLiteral("CBSom"));
    CBSom->setAccessibleName(QStringLiteral("Som da curva"));
    CBSom->setChecked(sound.On());
    CBSom->setEnabled(sound.MakesSound());
    CBInverter = new QCheckBox(QStringLiteral("Inverter tons"), box);
    CBInverter->setObjectName(QStringLiteral("CBInverter"));
    CBInverter->setAccessibleName(QStringLiteral("Inverter tons: tensão mais alta, nota mais grave"));
    CBInverter->setEnabled(sound.MakesSound());
    LSemSom = new QLabel(CurveSound::NoSoundText(), box);
    LSemSom->setObjectName(QStringLiteral("LSemSom"));
    LSemSom->setWordWrap(true);
    LSemSom->setVisible(!sound.MakesSound());
    LSemSom->setMaximumWidth(260);
    // The keys one to a line (a wrapped label would not give the fixed
    // window its height).
    QString keys = TPlotExplorer::KeysText();
    keys.replace(QStringLiteral(": "), QStringLiteral(":\n")).replace(QStringLiteral("; "), QStringLiteral(";\n"));
    LTeclas = new QLabel(keys, box);
    LTeclas->setObjectName(QStringLiteral("LTeclas"));
    LTeclas->setBuddy(Tela);
    column->addWidget(CBSom);
    column->addWidget(CBInverter);
    column->addWidget(LSemSom);
    column->addWidget(LTeclas);
    connect(CBSom, &QCheckBox::toggled, this, [this](bool on) { explorer_->Sound().SetOn(on); });
    connect(CBInverter, &QCheckBox::toggled, this, [this](bool on) { explorer_->Sound().SetInverted(on); });
    connect(explorer_, &TPlotExplorer::SoundSwitched, this, [this](bool on) {
        const QSignalBlocker quiet(CBSom);
        CBSom->setChecked(on);
    });
    return box;
}

QWidget* TForm_Osciloscopio::createReadouts()
{
    auto* panel = new QWidget(this);
    auto* grid = new QVBoxLayout(panel);
    grid->setContentsMargins(4, 0, 4, 0);
    grid->setSpacing(2);
    QFont big = font();
    big.setPixelSize(13);
    const auto readout = [&](const char* name, const QColor& colour) {
        auto* label = new QLabel(panel);
        label->setObjectName(QLatin1String(name));
        label->setFont(big);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, colour);
        label->setPalette(pal);
        grid->addWidget(label);
        return label;
    };
    LCanal1 = readout("LCanal1", kChannel1Text);
    LCanal2 = readout("LCanal2", kChannel2Text);
    auto* row = new QHBoxLayout;
    LGanho = new QLabel(panel);
    LGanho->setObjectName(QStringLiteral("LGanho"));
    LGanho->setFont(big);
    FlashingLabel1 = new TFlashingLabel(panel);
    FlashingLabel1->setObjectName(QStringLiteral("FlashingLabel1"));
    QFont bold = big;
    bold.setBold(true);
    FlashingLabel1->setFont(bold);
    QPalette pal = FlashingLabel1->palette();
    pal.setColor(QPalette::WindowText, kGreen);
    FlashingLabel1->setPalette(pal);
    FlashingLabel1->setAccessibleName(QStringLiteral("Não saturado"));
    FlashingLabel1->setAccessibleDescription(QStringLiteral("indicador de saturação de Vo"));
    row->addWidget(LGanho);
    row->addStretch(1);
    row->addWidget(FlashingLabel1);
    grid->addLayout(row);
    return panel;
}

void TForm_Osciloscopio::setTabOrder()
{
    QWidget* chain[] = {Tela, RBModoYT, RBModoXY, RBSenoidal, RBTriangular, RBQuadrada, SEAmplitude,
                        SEFrequencia, RBVi1, RBVi2, KCanal1, KCanal2, KTempo, CBSom, CBInverter, Tabela};
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void TForm_Osciloscopio::readRegionalSettings()
{
    separator_ = platform_.Regional().decimalSeparator.toStdString();
    for (TScaleKnob* k : {KCanal1, KCanal2, KTempo})
        k->Refresh();
    refresh();
}

void TForm_Osciloscopio::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        readRegionalSettings();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        news_.Read(description_); // read with the window as it is entered
    QWidget::changeEvent(event);
}

void TForm_Osciloscopio::Follow(const CircuitParams& params)
{
    params_ = params;
    refresh();
}

void TForm_Osciloscopio::SetSimulationOn(bool on)
{
    on_ = on;
    refresh();
}

Generator TForm_Osciloscopio::CurrentGenerator() const
{
    Generator g;
    g.waveform = RBTriangular->isChecked() ? Waveform::Triangular
                 : RBQuadrada->isChecked() ? Waveform::Quadrada
                                           : Waveform::Senoidal;
    g.amplitude = SEAmplitude->value();
    g.frequency = SEFrequencia->value();
    g.input = RBVi2->isChecked() ? DrivenInput::Vi2 : DrivenInput::Vi1;
    return g;
}

void TForm_Osciloscopio::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void TForm_Osciloscopio::hideEvent(QHideEvent* event)
{
    explorer_->Sound().Stop(); // closed: nothing goes on playing
    QWidget::hideEvent(event);
}

void TForm_Osciloscopio::refresh()
{
    if (!isVisible()) {
        lastKey_.reset(); // closed: nothing is computed until it is shown
        return;
    }
    ScreenPicture picture;
    picture.mode = RBModoXY->isChecked() ? ScreenMode::XY : ScreenMode::YT;
    picture.simulationOn = on_;
    picture.ch1PerDivision = KCanal1->Setting();
    picture.ch2PerDivision = KCanal2->Setting();
    picture.timePerDivision = KTempo->Setting();
    const Generator g = CurrentGenerator();
    picture.input = g.input;
    picture.separator = separator_;

    FrameKey key;
    for (std::size_t k = 0; k < kFieldCount; ++k)
        key.fields[k] = params_.*kFields[k].member;
    key.on = on_;
    key.waveform = int(g.waveform);
    key.amplitude = g.amplitude;
    key.frequency = g.frequency;
    key.input = int(g.input);
    key.ch1 = picture.ch1PerDivision;
    key.ch2 = picture.ch2PerDivision;
    key.time = picture.timePerDivision;
    key.mode = int(picture.mode);
    key.separator = separator_;
    if (lastKey_ && *lastKey_ == key) {
        news_.Shows(description_, isActiveWindow());
        return;
    }
    lastKey_ = key;

    QString description;
    if (on_) {
        picture.frame = ComputeFrame(params_, g, picture.timePerDivision);
        description = qs(picture.mode == ScreenMode::YT
                             ? DescribeYT(picture.frame->yt, picture.frame->xy.transfer, params_, g, separator_)
                             : DescribeXY(picture.frame->xy, params_, g, separator_));
    } else {
        description = QStringLiteral("Simulação desligada. Ligue a simulação (ON) na janela principal para ver as "
                                     "curvas.");
    }
    showReadouts(picture);
    showTable(picture);
    explorer_->Shows({picture.mode == ScreenMode::XY, &params_, &g, picture.frame ? &*picture.frame : nullptr,
                      picture.timePerDivision, separator_, description});
    Tela->Show(std::move(picture));
    description_ = description;
    const QString told = description + QStringLiteral(" ") + TPlotExplorer::KeysText();
    if (Tela->accessibleDescription() != told)
        Tela->setAccessibleDescription(told);
    news_.Shows(description, isActiveWindow());
}

void TForm_Osciloscopio::showReadouts(const ScreenPicture& picture)
{
    const QString in = QString::fromLatin1(InputName(picture.input));
    const auto peaks = [this](const ChannelPeaks& c) {
        return QStringLiteral("máx %1, mín %2, pico a pico %3")
            .arg(qs(FormatVolts(c.high, separator_)), qs(FormatVolts(c.low, separator_)),
                 qs(FormatVolts(c.PeakToPeak(), separator_)));
    };
    QString ch1 = QStringLiteral("CH1 (") + in + QStringLiteral("): ");
    QString ch2 = QStringLiteral("CH2 (Vo): ");
    QString gain = QStringLiteral("Ganho (Vo/") + in + QStringLiteral("): ");
    bool saturated = false;
    if (!picture.frame) {
        ch1 += QStringLiteral("—");
        ch2 += QStringLiteral("—");
        gain += QStringLiteral("—");
    } else {
        const YTView& yt = picture.frame->yt;
        const Transfer& t = picture.frame->xy.transfer;
        ch1 += peaks(yt.input);
        ch2 += yt.output ? peaks(*yt.output) : QString::fromUtf8(kShortCircuitText.data(), qsizetype(kShortCircuitText.size()));
        gain += t.dependsOnInput || t.hasLinear ? qs(GainText(t.slope, separator_)) : QStringLiteral("—");
        saturated = yt.clippedHigh || yt.clippedLow;
    }
    LCanal1->setText(ch1);
    LCanal2->setText(ch2);
    LGanho->setText(gain);
    const QString indicator = saturated ? QStringLiteral("Saturado") : QString();
    if (FlashingLabel1->text() != indicator) {
        FlashingLabel1->setText(indicator);
        FlashingLabel1->setAccessibleName(saturated ? QStringLiteral("Saturado") : QStringLiteral("Não saturado"));
    }
}

void TForm_Osciloscopio::showTable(const ScreenPicture& picture)
{
    const QString in = QString::fromLatin1(InputName(picture.input));
    std::vector<PointsRow> rows;
    QString shown = QStringLiteral("ligue a simulação para vê-los.");
    if (picture.frame) {
        const XYView& xy = picture.frame->xy;
        const std::int32_t step = TableStep(xy.range);
        for (const CurvePoint& pt : TablePoints(params_, xy))
            rows.push_back({qs(MillivoltsText(Real(pt.input), separator_)), qs(FormatVolts(pt.result.Vo, separator_)),
                            pt.result.Saturated, pt.result.ShortCircuitVi2});
        shown = QStringLiteral("%1 de %2 a %3, a cada %4")
                    .arg(in, qs(MillivoltsText(Real(xy.range.from), separator_)),
                         qs(MillivoltsText(Real(xy.range.to), separator_)), qs(MillivoltsText(Real(step), separator_)));
    }
    LTabela->setText(QStringLiteral("Pontos X-Y: ") + shown);
    SetPoints(Tabela, in, rows);
    Tabela->setAccessibleName(QStringLiteral("Tabela dos pontos X-Y: ") + shown);
}

} // namespace ombrix
