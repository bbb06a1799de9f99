// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "Uombrix.h"

#include "AccessKeys.h"
#include "Accessibility.h"
#include "Application.h"
#include "CircuitBody.h"
#include "FlashingLabel.h"
#include "ProductInfo.h"
#include "Schematic.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Timer.h"

#include <QDate>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QTime>

#include <algorithm>
#include <vector>

namespace ombrix {

namespace {

constexpr int kClientWidth = 716;
constexpr int kClientHeight = 484;
constexpr int kLvxRight = 304 + 44;
constexpr int kLvoRight = 672 + 28;

const FileDialogSettings kCircuitDialog{QStringLiteral("Ombrix File (*.obx1)"),
                                       QStringLiteral("obx1")};

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kGreen(0x00, 0x80, 0x00);

// What a screen reader says of the saturation indicator, shown or blank.
QString indicatorName(bool saturated)
{
    return saturated ? QStringLiteral("Saturado") : QStringLiteral("Não saturado");
}

QFont windowFont()
{
    // The layout was drawn for a narrow 8-point sans serif: where that font
    // is missing, take the closest narrow one the desktop has.
    static const bool substituted = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                    QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)substituted;
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    return f;
}

QFont resultFont()
{
    QFont f = windowFont();
    f.setPixelSize(19);
    return f;
}

QLabel* unitLabel(QWidget* client, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, client);
    label->setObjectName(QLatin1String(name));
    label->setProperty(kUnitOfNamedField, true);
    label->setAutoFillBackground(true); // not transparent: the form's white
    label->move(left, top);
    label->adjustSize();
    return label;
}

// What a screen reader says of a display: its name and its reading.
QString readingName(const char* name, const QString& caption)
{
    return QLatin1String(name) + QStringLiteral(": ") + caption;
}

QLabel* resultLabel(QWidget* client, const char* name, const char* spokenName, const QString& text,
                    const QRect& bounds, Qt::Alignment alignment, const QColor& colour,
                    const QString& description)
{
    auto* label = new QLabel(text, client);
    label->setObjectName(QLatin1String(name));
    label->setFont(resultFont());
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(bounds);
    label->setAccessibleName(readingName(spokenName, text));
    label->setAccessibleDescription(description);
    return label;
}

} // namespace

TForm1::TForm1(UiPlatform& platform, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      platform_(platform),
      news_(&SpokenNews::SteadyMilliseconds,
            [this](const QString& text, Politeness politeness) { Announce(this, text, politeness); })
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf16(kApplicationTitle));
    setFont(windowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    client->setFixedSize(kClientWidth, kClientHeight);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    // Stacking from the bottom: the picture, the labels and buttons drawn on
    // it, then the fields and the status bar.
    Image1 = new TSchematic(client);
    Image1->move(88, 16);
    createLabels(client);
    createSwitch(client);
    createFields(client);
    createStatusBar(client);
    createMenus();
    createTimers();
    createOscilloscopeCommand();
    readRegionalSettings();

    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(35, 22);

    FormCreate();
}

void TForm1::createFields(QWidget* client)
{
    struct Place {
        TSpinEdit** field;
        std::size_t index; // in the field order
        QRect bounds;
        bool supplyColours;
        const char* spokenName; // the field's name with its unit
    };
    const Place places[] = {
        {&SEr1, 4, {152, 120, 65, 22}, false, "R1, em ohms"},
        {&SEvi1, 0, {16, 120, 73, 22}, true, "Vi1, em milivolts"},
        {&SEr2, 6, {152, 280, 65, 22}, false, "R2, em ohms"},
        {&SEvi2, 1, {16, 280, 73, 22}, true, "Vi2, em milivolts"},
        {&SErx, 7, {296, 384, 89, 22}, false, "Rx, em ohms"},
        {&SErf, 5, {447, 23, 66, 22}, false, "Rf, em ohms"},
        {&SElimSup, 3, {520, 112, 57, 22}, true, "LimSup, em volts"},
        {&SElimInf, 2, {512, 280, 57, 22}, true, "LimInf, em volts"},
    };
    // Created in tab order: SEr1, SEvi1, SEr2, SEvi2, SErx, SErf, SElimSup, SElimInf.
    QWidget* previous = nullptr;
    for (const Place& place : places) {
        auto* field = new TSpinEdit(kFields[place.index], client);
        field->setGeometry(place.bounds);
        QPalette pal = field->palette();
        if (place.supplyColours) {
            pal.setColor(QPalette::Base, pal.color(QPalette::Button));
            pal.setColor(QPalette::Text, kRed);
        } else if (place.index == 5) {
            pal.setColor(QPalette::Text, Qt::black);
        }
        field->setPalette(pal);
        field->setAccessibleName(QString::fromLatin1(place.spokenName));
        *place.field = field;
        fields_[place.index] = field;
        if (previous)
            setTabOrder(previous, field);
        previous = field;
    }
    // Then the switch, and round to R1.
    setTabOrder(previous, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
}

void TForm1::createLabels(QWidget* client)
{
    Label1 = unitLabel(client, "Label1", QStringLiteral("mV"), 24, 144);
    Label2 = unitLabel(client, "Label2", QStringLiteral("mV"), 24, 304);
    Label3 = unitLabel(client, "Label3", QStringLiteral("V"), 584, 120);
    Label4 = unitLabel(client, "Label4", QStringLiteral("V"), 576, 288);
    Lvx = resultLabel(client, "Lvx", "Vx", QStringLiteral("0 mV"), {304, 264, 44, 24}, Qt::AlignRight,
                      kBlue, QStringLiteral("tensão na entrada não inversora"));
    Lvo = resultLabel(client, "Lvo", "Vo", QStringLiteral("0 V"), {672, 216, 28, 24}, Qt::AlignRight,
                      kBlue, QStringLiteral("tensão de saída"));
    Lvo->setLayoutDirection(Qt::LeftToRight);
    fitToRightEdge(Lvx, kLvxRight);
    fitToRightEdge(Lvo, kLvoRight);

    FlashingLabel1 = new TFlashingLabel(client);
    FlashingLabel1->setObjectName(QStringLiteral("FlashingLabel1"));
    FlashingLabel1->setFont(resultFont());
    QPalette pal = FlashingLabel1->palette();
    pal.setColor(QPalette::WindowText, kGreen);
    FlashingLabel1->setPalette(pal);
    FlashingLabel1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FlashingLabel1->setGeometry(384, 200, 5, 24);
    FlashingLabel1->setAccessibleName(indicatorName(false));
    FlashingLabel1->setAccessibleDescription(QStringLiteral("indicador de saturação da saída"));
}

void TForm1::createSwitch(QWidget* client)
{
    SpeedButton1 = new TSpeedButton(QStringLiteral("OFF"), client);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(8, 8, 31, 22);
    SpeedButton1->setChecked(true);
    SpeedButton2 = new TSpeedButton(QStringLiteral("ON"), client);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(40, 8, 33, 22);
    // Screen readers hear what each button does and whether the simulation
    // runs: on the desktop a screen reader says a focused button's new
    // description, and not every one says which button is pressed.
    const auto describeSwitch = [this] {
        const QString state = SpeedButton2->isChecked() ? QStringLiteral(" Simulação ligada.")
                                                        : QStringLiteral(" Simulação desligada.");
        SpeedButton1->setAccessibleDescription(QStringLiteral("Desliga a simulação.") + state);
        SpeedButton2->setAccessibleDescription(QStringLiteral("Liga a simulação.") + state);
    };
    describeSwitch();
    connect(SpeedButton2, &QAbstractButton::toggled, this, describeSwitch);
    // Where announcements are spoken (Qt 6.8 on, the browser's page), the
    // switch is also said wherever the focus is (the short circuit switches
    // it off).
    connect(SpeedButton2, &QAbstractButton::toggled, this,
            [this](bool on) { news_.Switched(on, FlashingLabel1->accessibleName()); });
    connect(SpeedButton1, &QAbstractButton::clicked, this,
            [this] { ErrorReport::Run([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QAbstractButton::clicked, this,
            [this] { ErrorReport::Run([this] { SpeedButton2Click(); }); });
}

void TForm1::createStatusBar(QWidget* client)
{
    StatusBar1 = new QWidget(client);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setGeometry(0, 465, kClientWidth, 19);
    StatusBar1->setFont(QApplication::font("QStatusBar"));
    QPalette pal = StatusBar1->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    StatusBar1->setPalette(pal);
    StatusBar1->setAutoFillBackground(true);
    // Panels 0 to 2 have their widths; the last one runs to the right end.
    const int lefts[] = {0, 150, 550, 630, kClientWidth};
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignCenter);
        panel->setGeometry(lefts[i], 2, lefts[i + 1] - lefts[i] - (i < 3 ? 2 : 0), 17);
        Panels[static_cast<std::size_t>(i)] = panel;
    }
    Panels[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panels[0]->setText(QString::fromUtf16(product::kHomePage));
}

void TForm1::createMenus()
{
    struct Item {
        QAction** action;
        const char* name;
        QString caption;
        void (TForm1::*handler)();
    };
    const auto build = [this](QMenu* menu, const std::vector<Item>& items) {
        QStringList captions;
        for (const Item& item : items)
            captions << item.caption;
        captions = DistinctAccessKeys(captions);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& item = items[i];
            QAction* action = item.caption == u"-" ? menu->addSeparator()
                                                    : menu->addAction(captions[qsizetype(i)]);
            action->setObjectName(QLatin1String(item.name));
            if (item.action)
                *item.action = action;
            if (item.handler) {
                const auto handler = item.handler;
                connect(action, &QAction::triggered, this,
                        [this, handler] { ErrorReport::Run([this, handler] { (this->*handler)(); }); });
            }
        }
    };

    const QStringList bar = DistinctAccessKeys({QStringLiteral("&Arquivo"), QStringLiteral("&Ajuda")});
    QMenuBar* menus = menuBar();
    menus->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = menus->addMenu(bar[0]);
    file->setObjectName(QStringLiteral("Arquivo1"));
    build(file, {{&New1, "New1", QStringLiteral("&Novo"), &TForm1::New1Click},
                 {nullptr, "N3", QStringLiteral("-"), nullptr},
                 {&Open1, "Open1", QStringLiteral("&Abrir"), &TForm1::Open1Click},
                 {&Save1, "Save1", QStringLiteral("&Salvar"), &TForm1::Save1Click},
                 {nullptr, "N2", QStringLiteral("-"), nullptr},
                 {&Close1, "Close1", QStringLiteral("&Sair"), &TForm1::Close1Click}});
    QMenu* help = menus->addMenu(bar[1]);
    help->setObjectName(QStringLiteral("Ajuda1"));
    build(help, {{&Manual1, "Manual1", QStringLiteral("Arquivo de ajuda"), &TForm1::Manual1Click},
                 {&Homepage1, "Homepage1", QStringLiteral("Home-page"), &TForm1::Homepage1Click},
                 {nullptr, "N1", QStringLiteral("-"), nullptr},
                 {&About1, "About1", QStringLiteral("Sobre..."), &TForm1::About1Click}});
}

void TForm1::createTimers()
{
    Timer1 = new TTimer(this, 100, false);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->SetOnTimer([this] { Timer1Timer(); });
    Timer2 = new TTimer(this, 200, true);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->SetOnTimer([this] { Timer2Timer(); });
}

void TForm1::readRegionalSettings()
{
    regional_ = platform_.Regional();
    separator_ = regional_.decimalSeparator.toStdString();
    for (TSpinEdit* field : fields_)
        field->SetDecimalSeparator(regional_.decimalSeparator);
}

QString TForm1::today() const
{
    return regional_.locale.toString(QDate::currentDate(), regional_.shortDateFormat);
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !activated_) {
        activated_ = true;
        SEr1->setFocus(Qt::TabFocusReason); // the first control of the tab order
    }
    return QMainWindow::event(e);
}

void TForm1::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LocaleChange)
        readRegionalSettings();
    QMainWindow::changeEvent(e);
}

// ---------------------------------------------------------------- handlers

void TForm1::FormCreate()
{
    platform_.ShowSplash();
}

void TForm1::SpeedButton1Click()
{
    Timer1->SetEnabled(false);
}

void TForm1::SpeedButton2Click()
{
    Timer1->SetEnabled(true);
}

CircuitParams TForm1::readCircuit() const
{
    CircuitParams p;
    for (std::size_t k = 0; k < kFieldCount; ++k)
        p.*kFields[k].member = fields_[k]->Value();
    return p;
}

void TForm1::setResultCaption(QLabel* label, const char* spokenName, const QString& caption,
                              int rightEdge)
{
    if (label->text() == caption)
        return;
    label->setText(caption);
    fitToRightEdge(label, rightEdge);
    // Screen readers are told of the new reading, once per change.
    label->setAccessibleName(readingName(spokenName, caption));
}

// Auto-size: as wide as the text, the right edge staying where it is.
void TForm1::fitToRightEdge(QLabel* label, int rightEdge)
{
    const QFontMetrics metrics = label->fontMetrics();
    const int width = std::max(metrics.horizontalAdvance(label->text()),
                               metrics.boundingRect(label->text()).width()) + 2;
    label->setGeometry(rightEdge - width, label->y(), width, label->height());
}

void TForm1::Timer1Timer()
{
    const CircuitParams params = readCircuit();
    const CircuitResult result = EvaluateCircuit(params);
    if (result.ShortCircuitVi2) {
        SpeedButton1Click();
        SpeedButton1->setChecked(true);
        platform_.ShowMessageBox(QString::fromUtf16(kApplicationTitle), QStringLiteral("Curto-circuito em Vi2"));
    }
    setResultCaption(Lvx, "Vx", QString::fromStdString(FormatVolts(result.Vx, separator_)), kLvxRight);
    const QString indicator = result.Saturated ? QStringLiteral("Saturado") : QString();
    if (FlashingLabel1->text() != indicator) {
        FlashingLabel1->setText(indicator);
        FlashingLabel1->resize(FlashingLabel1->sizeHint().width(), FlashingLabel1->height());
        FlashingLabel1->setAccessibleName(indicatorName(result.Saturated));
    }
    setResultCaption(Lvo, "Vo", QString::fromStdString(FormatVolts(result.Vo, separator_)), kLvoRight);
    news_.Ticked(Lvx->accessibleName() + QStringLiteral(", ") + Lvo->accessibleName(),
                 FlashingLabel1->accessibleName());
    FollowInOscilloscope(params);
}

void TForm1::Timer2Timer()
{
    Panels[2]->setText(regional_.locale.toString(QTime::currentTime(), regional_.longTimeFormat));
    Panels[3]->setText(today());
}

void TForm1::New1Click()
{
    for (TSpinEdit* field : {SEvi1, SEvi2, SElimInf, SElimSup, SEr1, SEr2, SErf, SErx})
        field->SetValue(field->Field().newValue);
}

void TForm1::Open1Click()
{
    platform_.OpenFile(this, kCircuitDialog, [this](const QString& name) { OpenCircuit(name); });
}

void TForm1::OpenCircuit(QString name)
{
    name.truncate(255);
    // File names are UTF-8 inside the program on every system.
    OpenCircuitFile(name.toStdString(),
                    [this](std::size_t k, std::int32_t value) { fields_[k]->SetValue(value); });
}

void TForm1::Save1Click()
{
    const QString name = platform_.SaveFileName(this, kCircuitDialog);
    if (name.isEmpty())
        return;
    SaveCircuitFile(readCircuit(), name.toStdString(), today().toStdString());
    platform_.Saved(name);
}

void TForm1::Close1Click()
{
    close();
}

void TForm1::Manual1Click()
{
    // The manual is looked for in the current directory, not beside the
    // program; with a screen reader, its accessible page.
    platform_.ShellOpen(QUrl::fromLocalFile(QFileInfo(platform_.ManualName()).absoluteFilePath()));
}

void TForm1::Homepage1Click()
{
    platform_.ShellOpen(QUrl(QString::fromUtf16(product::kHomePage)));
}

void TForm1::About1Click()
{
    if (about_)
        platform_.ShowDialog(*about_);
}

} // namespace ombrix
