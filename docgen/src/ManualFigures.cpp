// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualFigures.h"

#include "Manual.h"

#include "Examples.h"
#include "Platform.h"
#include "Schematic.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "Uombrix.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
#include <stdexcept>

namespace ombrix::manual {

namespace {

// Document units are pixels at 96 per inch; the page is A4.
constexpr qreal kPageWidth = 210.0 / 25.4 * 96;
constexpr qreal kPageHeight = 297.0 / 25.4 * 96;
constexpr qreal kPageMargin = 18.0 / 25.4 * 96;

// The width the main window's picture takes on the page, and the size of
// the field names drawn on it, in the window's pixels.
constexpr qreal kWindowFigureWidth = 600;
constexpr int kFieldLabelPixels = 14;

constexpr int kFigureObject = QTextFormat::UserObject + 1;
constexpr int kFigureKind = QTextFormat::UserProperty + 1;

enum class Figure { Schematic, Window, Transfer, Grid };

struct FigureName {
    const char* mark;
    Figure figure;
};
constexpr FigureName kFigureNames[] = {
    {"@fig:schematic@", Figure::Schematic},
    {"@fig:window@", Figure::Window},
    {"@fig:transfer@", Figure::Transfer},
    {"@fig:grid@", Figure::Grid},
};

// The desktop as the main window's picture needs it: Brazilian regional
// settings, the example chosen in the open dialog, nothing shown.
class PicturePlatform : public UiPlatform {
public:
    explicit PicturePlatform(QString file) : file_(std::move(file)) {}

    RegionalSettings Regional() override
    {
        return RegionalSettingsOf(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void ShowErrorBox(const QString&, const QString& message) override
    {
        throw std::runtime_error(message.toStdString());
    }
    void ShowMessageBox(const QString&, const QString&) override {}
    void OpenFile(QWidget*, const FileDialogSettings&, const OpenFileHandler& open) override { open(file_); }
    QString SaveFileName(QWidget*, const FileDialogSettings&) override { return {}; }
    void ShellOpen(const QUrl&) override {}
    void ShowSplash() override {}

private:
    QString file_;
};

// The real main window, with the inversor example opened through its own
// Open command and, when asked, switched on for one tick. Its clock shows
// stamp, not the moment of the build, so that two builds of one commit give
// the same picture.
class InversorWindow {
public:
    InversorWindow(const QString& examplesFolder, const CircuitParams& inversor, const QDateTime& stamp,
                   bool switchedOn = true)
        : platform_(QDir(examplesFolder).filePath(QStringLiteral("inversor.obx1"))),
          window_(std::make_unique<TForm1>(platform_))
    {
        window_->setAttribute(Qt::WA_DontShowOnScreen);
        window_->show();
        QApplication::processEvents();
        window_->Open1Click();
        if (switchedOn) {
            window_->SpeedButton2->click();
            window_->Timer1Timer();
        }
        window_->Timer2Timer();
        for (std::size_t k = 0; k < kFieldCount; ++k) {
            if (window_->Fields()[k]->Value() != inversor.*kFields[k].member)
                throw std::runtime_error("the main window did not open the inversor example");
        }
        const RegionalSettings regional = platform_.Regional();
        window_->Panels[2]->setText(regional.locale.toString(stamp.time(), regional.longTimeFormat));
        window_->Panels[3]->setText(regional.locale.toString(stamp.date(), regional.shortDateFormat));
    }

    TForm1& form() { return *window_; }

private:
    PicturePlatform platform_;
    std::unique_ptr<TForm1> window_;
};

// Vo against Vi1 for the inversor example, point by point from the model.
class TransferChart {
public:
    static constexpr QSizeF kSize{560, 330};

    explicit TransferChart(const CircuitParams& circuit) : circuit_(circuit), samples_(sample(circuit)) {}

    void draw(QPainter& p, const QRectF& rect) const
    {
        p.save();
        p.translate(rect.topLeft());
        p.setRenderHint(QPainter::Antialiasing);
        drawSaturatedBands(p);
        drawGrid(p);
        drawLimits(p);
        drawCurve(p);
        drawKnees(p);
        drawAxisTitles(p);
        p.restore();
    }

private:
    static constexpr qreal kLeft = 58, kRight = 14, kTop = 16, kBottom = 42;
    static constexpr std::int32_t kFromMv = -3000, kToMv = 3000, kStepMv = 10;
    static constexpr qreal kVoltsSpan = 20;

    // One evaluation of the circuit per input step, made once.
    struct Sample {
        std::int32_t mv;
        Real vo;
        bool saturated;
    };
    static std::vector<Sample> sample(CircuitParams p)
    {
        std::vector<Sample> samples;
        for (p.Vi1 = kFromMv; p.Vi1 <= kToMv; p.Vi1 += kStepMv) {
            const CircuitResult r = EvaluateCircuit(p);
            samples.push_back({p.Vi1, r.Vo, r.Saturated});
        }
        return samples;
    }
    const CircuitParams& circuit() const { return circuit_; }

    CircuitParams circuit_;
    std::vector<Sample> samples_;
    QRectF plot() const
    {
        return QRectF(kLeft, kTop, kSize.width() - kLeft - kRight, kSize.height() - kTop - kBottom);
    }
    QPointF point(qreal mv, qreal volts) const
    {
        const QRectF r = plot();
        return {r.left() + (mv - kFromMv) / (kToMv - kFromMv) * r.width(),
                r.center().y() - volts / kVoltsSpan * r.height() / 2};
    }
    static QFont font(qreal pixels)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(int(pixels));
        return f;
    }
    static QString number(qreal value)
    {
        // A typographic minus and a decimal comma, as in the text.
        QString text = QString::number(value);
        return text.replace(u'-', QChar(0x2212)).replace(u'.', u',');
    }
    // The horizontal axis is in volts, as the vertical one: Vi1 / 1000.
    static QString inputVolts(std::int32_t mv) { return number(mv / 1000.0); }

    void drawSaturatedBands(QPainter& p) const
    {
        const QRectF r = plot();
        p.setPen(QColor(170, 40, 40));
        p.setFont(font(11));
        for (auto first = samples_.begin(); first != samples_.end();) {
            const auto last = std::find_if(first, samples_.end(),
                                           [&](const Sample& s) { return s.saturated != first->saturated; });
            if (first->saturated) {
                const QRectF band(QPointF(point(first->mv, 0).x(), r.top()),
                                  QPointF(point(std::prev(last)->mv, 0).x(), r.bottom()));
                p.fillRect(band, QColor(255, 228, 228));
                // Halfway between the axis and the far limit, clear of both.
                const qreal y = point(0, first->vo > 0 ? -8 : 8).y();
                p.drawText(QRectF(band.left(), y - 8, band.width(), 16), Qt::AlignCenter,
                           QStringLiteral("saturado"));
            }
            first = last;
        }
    }
    void drawGrid(QPainter& p) const
    {
        const QRectF r = plot();
        p.setFont(font(10));
        for (std::int32_t mv = kFromMv; mv <= kToMv; mv += 1000) {
            const qreal x = point(mv, 0).x();
            p.setPen(QPen(mv == 0 ? QColor(60, 60, 60) : QColor(205, 205, 205), mv == 0 ? 1.2 : 0.6));
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            p.setPen(Qt::black);
            p.drawText(QRectF(x - 30, r.bottom() + 3, 60, 14), Qt::AlignHCenter | Qt::AlignTop,
                       inputVolts(mv));
        }
        for (int v = -20; v <= 20; v += 5) {
            const qreal y = point(0, v).y();
            p.setPen(QPen(v == 0 ? QColor(60, 60, 60) : QColor(205, 205, 205), v == 0 ? 1.2 : 0.6));
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            p.setPen(Qt::black);
            p.drawText(QRectF(r.left() - 40, y - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter,
                       number(v));
        }
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
    }
    void drawLimits(QPainter& p) const
    {
        const QRectF r = plot();
        const struct {
            std::int32_t volts;
            QString name;
        } limits[] = {{circuit().LimSup, QStringLiteral("LimSup")}, {circuit().LimInf, QStringLiteral("LimInf")}};
        p.setFont(font(11));
        for (const auto& l : limits) {
            const qreal y = point(0, l.volts).y();
            p.setPen(QPen(QColor(200, 30, 30), 1.4, Qt::DashLine));
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            p.setPen(QColor(200, 30, 30));
            const QString text = QStringLiteral("%1 = %2 V").arg(l.name, number(l.volts));
            const bool above = l.volts > 0;
            p.drawText(QRectF(r.right() - 150, above ? y - 17 : y + 2, 146, 15), Qt::AlignRight | Qt::AlignVCenter,
                       text);
        }
    }
    void drawCurve(QPainter& p) const
    {
        QPainterPath path(point(samples_.front().mv, double(samples_.front().vo)));
        for (const Sample& s : samples_)
            path.lineTo(point(s.mv, double(s.vo)));
        p.setPen(QPen(QColor(20, 60, 200), 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void drawKnees(QPainter& p) const
    {
        // The last input on each side that the output still follows.
        p.setFont(font(10));
        for (std::size_t k = 1; k < samples_.size(); ++k) {
            if (samples_[k - 1].saturated == samples_[k].saturated)
                continue;
            const Sample& knee = samples_[k].saturated ? samples_[k - 1] : samples_[k];
            const QPointF pt = point(knee.mv, double(knee.vo));
            // Filled: the curve holds the point.
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(QColor(20, 60, 200));
            p.drawEllipse(pt, 3.5, 3.5);
            const QString text = QStringLiteral("Vi1 = %1 V").arg(inputVolts(knee.mv));
            // Beside the point, on the side away from the curve.
            const bool rising = knee.vo > 0;
            const QRectF box = rising ? QRectF(pt.x() - 126, pt.y() + 4, 120, 14)
                                      : QRectF(pt.x() + 6, pt.y() - 18, 120, 14);
            p.drawText(box, (rising ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, text);
        }
    }
    void drawAxisTitles(QPainter& p) const
    {
        const QRectF r = plot();
        p.setPen(Qt::black);
        p.setFont(font(11));
        p.drawText(QRectF(r.left(), r.bottom() + 20, r.width(), 16), Qt::AlignHCenter,
                   QStringLiteral("Vi1 (V)"));
        p.save();
        p.translate(12, r.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("Vo (V)"));
        p.restore();
    }
};

// The empty grid the student draws the transfer curve on: the sweep's
// inputs across, the output from one supply to the other up, a line at
// every step of the sweep and every volt.
class SweepGrid {
public:
    static constexpr QSizeF kSize{640, 600};

    explicit SweepGrid(const CircuitParams& circuit)
        : lowest_(std::min(circuit.LimInf, 0) - 1), highest_(std::max(circuit.LimSup, 0) + 1)
    {
    }

    void draw(QPainter& p, const QRectF& rect) const
    {
        p.save();
        p.translate(rect.topLeft());
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = plot();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(10);
        p.setFont(font);
        for (std::int32_t mv = kSweepFromMv; mv <= kSweepToMv; mv += kSweepStepMv) {
            const qreal x = point(mv, 0).x();
            p.setPen(QPen(mv == 0 ? QColor(40, 40, 40) : QColor(190, 190, 190), mv == 0 ? 1.2 : 0.6));
            p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
            if (mv % (2 * kSweepStepMv) == 0) {
                p.setPen(Qt::black);
                p.drawText(QRectF(x - 30, r.bottom() + 3, 60, 14), Qt::AlignHCenter | Qt::AlignTop, number(mv));
            }
        }
        for (std::int32_t v = lowest_; v <= highest_; ++v) {
            const qreal y = point(0, v).y();
            p.setPen(QPen(v == 0 ? QColor(40, 40, 40) : QColor(190, 190, 190), v == 0 ? 1.2 : (v % 5 == 0 ? 0.9 : 0.4)));
            p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
            if (v % 5 == 0) {
                p.setPen(Qt::black);
                p.drawText(QRectF(r.left() - 40, y - 7, 34, 14), Qt::AlignRight | Qt::AlignVCenter, number(v));
            }
        }
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r);
        font.setPixelSize(11);
        p.setFont(font);
        p.drawText(QRectF(r.left(), r.bottom() + 20, r.width(), 16), Qt::AlignHCenter, QStringLiteral("Vi1 (mV)"));
        p.translate(12, r.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-60, -8, 120, 16), Qt::AlignCenter, QStringLiteral("Vo (V)"));
        p.restore();
    }

private:
    static constexpr qreal kLeft = 58, kRight = 14, kTop = 10, kBottom = 42;
    static QString number(std::int32_t value)
    {
        return QString::number(value).replace(u'-', QChar(0x2212));
    }
    QRectF plot() const
    {
        return QRectF(kLeft, kTop, kSize.width() - kLeft - kRight, kSize.height() - kTop - kBottom);
    }
    QPointF point(qreal mv, qreal volts) const
    {
        const QRectF r = plot();
        return {r.left() + (mv - kSweepFromMv) / (kSweepToMv - kSweepFromMv) * r.width(),
                r.bottom() - (volts - lowest_) / (highest_ - lowest_) * r.height()};
    }

    std::int32_t lowest_, highest_;
};

// Paints the figures where the document holds their objects.
class FigurePainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    FigurePainter(QObject* parent, const QString& examplesFolder, const CircuitParams& inversor,
                  const QDateTime& stamp, bool switchedOn)
        : QObject(parent), window_(examplesFolder, inversor, stamp, switchedOn), chart_(inversor), grid_(inversor)
    {
    }

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override
    {
        switch (figure(format)) {
        case Figure::Schematic:
            return scaled(schematic_.size(), 470);
        case Figure::Window:
            return scaled(window_.form().size(), kWindowFigureWidth);
        case Figure::Transfer:
            return TransferChart::kSize;
        case Figure::Grid:
            return SweepGrid::kSize;
        }
        return {};
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override
    {
        switch (figure(format)) {
        case Figure::Schematic:
            drawWidget(*painter, rect, schematic_, drawSchematicLabels);
            break;
        case Figure::Window:
            drawWidget(*painter, rect, window_.form(), [this](QPainter& p) { drawFieldLabels(p, window_.form()); });
            break;
        case Figure::Transfer:
            chart_.draw(*painter, rect);
            break;
        case Figure::Grid:
            grid_.draw(*painter, rect);
            break;
        }
    }

private:
    static Figure figure(const QTextFormat& format)
    {
        return static_cast<Figure>(format.intProperty(kFigureKind));
    }
    static QSizeF scaled(QSize size, qreal width)
    {
        return {width, width * size.height() / size.width()};
    }
    // The names of the parts, the voltages and the limits, on the manual's
    // copy of the schematic only (in the schematic's own coordinates).
    static void drawSchematicLabels(QPainter& p)
    {
        struct Label {
            QRectF box;
            const char* text;
            Qt::Alignment align;
        };
        const Label labels[] = {
            {{0, 84, 40, 16}, "Vi1", Qt::AlignHCenter},
            {{58, 82, 82, 16}, "R1", Qt::AlignHCenter},
            {{346, 34, 82, 16}, "Rf", Qt::AlignHCenter},
            {{300, 100, 40, 16}, "V−", Qt::AlignLeft},
            {{0, 244, 30, 16}, "Vi2", Qt::AlignHCenter},
            {{56, 242, 82, 16}, "R2", Qt::AlignHCenter},
            {{212, 375, 40, 16}, "Rx", Qt::AlignLeft},
            {{302, 264, 40, 16}, "V+", Qt::AlignLeft},
            {{150, 279, 42, 16}, "Vx", Qt::AlignRight},
            {{540, 174, 60, 16}, "Vo", Qt::AlignHCenter},
            {{436, 80, 140, 16}, "LimSup (+Vsat)", Qt::AlignLeft},
            {{431, 288, 140, 16}, "LimInf (−Vsat)", Qt::AlignLeft},
        };
        p.save();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(14);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(20, 60, 160));
        for (const Label& l : labels)
            p.drawText(l.box, l.align | Qt::AlignVCenter, QString::fromUtf8(l.text));
        p.restore();
    }
    // The names of the eight fields on the main window's picture, each above
    // its field (LimInf below it, clear of its terminal), in the window's own
    // coordinates: scaled into the page they are still 8 pt or more.
    static void drawFieldLabels(QPainter& p, TForm1& form)
    {
        p.save();
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(kFieldLabelPixels);
        font.setBold(true);
        p.setFont(font);
        const QFontMetricsF metrics(font);
        for (std::size_t k = 0; k < kFieldCount; ++k) {
            const QWidget* field = form.Fields()[k];
            const QRectF box(field->mapTo(&form, QPoint(0, 0)), field->size());
            const QString name = QString::fromLatin1(kFields[k].name);
            const bool below = kFields[k].member == &CircuitParams::LimInf;
            const QRectF label(box.left() + 2, below ? box.bottom() + 1 : box.top() - metrics.height() - 1,
                               metrics.horizontalAdvance(name) + 4, metrics.height());
            p.fillRect(label, Qt::white);
            p.setPen(QColor(20, 60, 160));
            p.drawText(label, Qt::AlignCenter, name);
        }
        // The two readings, named above them.
        for (const auto& [display, name] : {std::pair<QLabel*, const char*>{form.Lvx, "Vx"}, {form.Lvo, "Vo"}}) {
            const QRectF box(display->mapTo(&form, QPoint(0, 0)), display->size());
            const QString text = QString::fromLatin1(name);
            const QRectF label(box.right() - metrics.horizontalAdvance(text) - 4, box.top() - metrics.height() - 1,
                               metrics.horizontalAdvance(text) + 4, metrics.height());
            p.fillRect(label, Qt::white);
            p.setPen(QColor(20, 60, 160));
            p.drawText(label, Qt::AlignCenter, text);
        }
        p.restore();
    }
    static void drawWidget(QPainter& p, const QRectF& rect, QWidget& widget,
                           const std::function<void(QPainter&)>& labels = {})
    {
        p.save();
        p.translate(rect.topLeft());
        p.scale(rect.width() / widget.width(), rect.height() / widget.height());
        widget.render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (labels)
            labels(p);
        p.setPen(QPen(QColor(128, 128, 128), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(0, 0, widget.width(), widget.height()));
        p.restore();
    }

    InversorWindow window_;
    TSchematic schematic_{nullptr};
    TransferChart chart_;
    SweepGrid grid_;
};

} // namespace

QImage WindowPicture(const QString& examplesFolder, const CircuitParams& inversor, const QDateTime& stamp)
{
    InversorWindow window(examplesFolder, inversor, stamp);
    return window.form().grab().toImage();
}

void PrepareDocument(QTextDocument& doc, const QString& examplesFolder, const CircuitParams& inversor,
                     const QDateTime& stamp, bool switchedOn)
{
    doc.setPageSize(QSizeF(kPageWidth, kPageHeight));
    doc.setDocumentMargin(kPageMargin);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    // A letter spacing too small to see keeps the shaper from joining "fi"
    // into one glyph, so the PDF's text reads and searches as written.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    doc.setDefaultFont(font);
    doc.documentLayout()->registerHandler(kFigureObject, new FigurePainter(&doc, examplesFolder, inversor, stamp, switchedOn));
}

void InsertFigures(QTextDocument& doc)
{
    for (const FigureName& name : kFigureNames) {
        for (QTextCursor mark = doc.find(QString::fromLatin1(name.mark)); !mark.isNull();
             mark = doc.find(QString::fromLatin1(name.mark), mark)) {
            QTextCharFormat object;
            object.setObjectType(kFigureObject);
            object.setProperty(kFigureKind, static_cast<int>(name.figure));
            mark.insertText(QString(QChar::ObjectReplacementCharacter), object);
        }
    }
    if (!doc.find(QStringLiteral("@fig:")).isNull())
        throw std::runtime_error("the manual names a figure there is none of");
}

QImage FigureImage(QTextDocument& doc, const QString& mark, qreal scale)
{
    for (const FigureName& name : kFigureNames) {
        if (QLatin1String(name.mark) != mark)
            continue;
        auto* painter = dynamic_cast<QTextObjectInterface*>(doc.documentLayout()->handlerForObject(kFigureObject));
        if (painter == nullptr)
            break;
        QTextCharFormat format;
        format.setObjectType(kFigureObject);
        format.setProperty(kFigureKind, static_cast<int>(name.figure));
        const QSizeF size = painter->intrinsicSize(&doc, 0, format);
        QImage image((size * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(scale, scale);
        painter->drawObject(&p, QRectF(QPointF(0, 0), size), &doc, 0, format);
        return image;
    }
    throw std::runtime_error("no figure " + mark.toStdString());
}

namespace {

qreal pageHeight(QTextDocument& doc)
{
    return doc.pageSize().height();
}

// Whether a heading and the first lines of what follows it fall on two pages.
bool headingLeftAlone(QTextDocument& doc, const QTextBlock& heading)
{
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal page = pageHeight(doc);
    const QRectF head = layout->blockBoundingRect(heading);
    const QRectF next = layout->blockBoundingRect(heading.next());
    // The first lines after it: a block that starts at a page's foot may
    // have had its first line moved on to the next page.
    qreal firstLine = 0;
    if (const QTextLayout* lines = heading.next().layout(); lines != nullptr && lines->lineCount() > 0)
        firstLine = lines->lineAt(0).y() + lines->lineAt(0).height();
    const qreal needed = next.top() + std::max(firstLine, std::min<qreal>(next.height(), 60));
    return int(head.top() / page) != int(needed / page);
}

bool isHeading(const QTextBlock& block)
{
    return block.blockFormat().headingLevel() > 0 && block.next().isValid();
}

bool inTable(const QTextBlock& block)
{
    return QTextCursor(block).currentTable() != nullptr;
}

// Whether a page break splits the paragraph leaving a single line on the
// page before it or on the page after it.
bool strands(QTextDocument& doc, const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() < 2 || inTable(block))
        return false;
    const qreal page = pageHeight(doc);
    const qreal top = doc.documentLayout()->blockBoundingRect(block).top();
    const int first = int((top + layout->lineAt(0).y()) / page);
    int before = 0;
    for (int i = 0; i < layout->lineCount(); ++i) {
        if (int((top + layout->lineAt(i).y()) / page) == first)
            ++before;
    }
    const int after = layout->lineCount() - before;
    return after > 0 && (before == 1 || after == 1);
}

// Whether the block begins a table that a page break cuts although the table
// would fit on one page.
bool cutTable(QTextDocument& doc, const QTextBlock& block)
{
    const QTextTable* table = QTextCursor(block).currentTable();
    if (table == nullptr || table->firstPosition() != block.position())
        return false;
    const qreal page = pageHeight(doc);
    const QRectF box = doc.documentLayout()->frameBoundingRect(const_cast<QTextTable*>(table));
    return box.height() < 0.8 * page && int(box.top() / page) != int((box.bottom() - 1) / page);
}

// Whether the block is a note for the teacher that a page break splits: a
// note is read, and taken to class, whole.
bool noteSplit(QTextDocument& doc, const QTextBlock& block)
{
    const QTextLayout* layout = block.layout();
    if (layout == nullptr || layout->lineCount() < 2 || !block.text().startsWith(QStringLiteral("Nota para o professor:")))
        return false;
    const qreal page = pageHeight(doc);
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    return int(box.top() / page) != int((box.bottom() - 1) / page);
}

bool isRule(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

// Whether the block is a question whose answer, or the lines left to write
// it on, or the teacher's note on it, begin or end on another page.
bool questionApart(QTextDocument& doc, const QTextBlock& question)
{
    const QTextBlock answer = question.next();
    if (!answer.isValid() || inTable(question) || isRule(question) ||
        !(isRule(answer) || answer.text().startsWith(QStringLiteral("Resposta:")) ||
          answer.text().startsWith(QStringLiteral("Cálculo esperado:")) ||
          answer.text().startsWith(QStringLiteral("O que o programa mostra:"))))
        return false;
    QTextBlock last = answer;
    while (last.next().isValid() && isRule(last.next()))
        last = last.next();
    if (last.next().isValid() && last.next().text().startsWith(QStringLiteral("Nota para o professor:")))
        last = last.next();
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal page = pageHeight(doc);
    const int first = int(layout->blockBoundingRect(question).top() / page);
    const QRectF end = layout->blockBoundingRect(last);
    return first != int((end.bottom() - 1) / page);
}

bool holdsFigure(const QTextBlock& block)
{
    return block.text().contains(QChar::ObjectReplacementCharacter);
}

// A figure that begins a page while most of the page before it is blank.
bool figureAfterAGap(QTextDocument& doc, const QTextBlock& figure)
{
    if (!holdsFigure(figure) || !figure.previous().isValid())
        return false;
    QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const qreal page = pageHeight(doc);
    const qreal top = layout->blockBoundingRect(figure).top();
    const QRectF before = layout->blockBoundingRect(figure.previous());
    const int figurePage = int(top / page);
    if (int(before.bottom() / page) == figurePage)
        return false;
    const qreal used = before.bottom() - int(before.bottom() / page) * page;
    return used < 0.6 * page;
}

void breakBefore(QTextDocument& doc, const QTextBlock& block)
{
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(format.pageBreakPolicy() | QTextFormat::PageBreak_AlwaysBefore);
    QTextCursor(block).setBlockFormat(format);
    // Everything after the break moves: lay the whole document out again
    // before the next block is measured (a layout redone only from the break
    // on has been seen to lose the text that follows).
    doc.markContentsDirty(0, doc.characterCount());
}

template <typename Test>
QStringList blocksWhere(QTextDocument& doc, Test test)
{
    doc.documentLayout()->documentSize(); // lays the whole document out
    QStringList found;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (test(doc, block))
            found << block.text().left(60);
    }
    return found;
}

} // namespace

void Paginate(QTextDocument& doc)
{
    doc.documentLayout()->documentSize();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        if (isHeading(block) && headingLeftAlone(doc, block)) {
            breakBefore(doc, block);
            continue;
        }
        if (cutTable(doc, block)) {
            // The table moves with the paragraph that introduces it, and
            // with the heading above that paragraph.
            QTextBlock intro = doc.findBlock(block.position() - 1);
            if (intro.isValid() && !isHeading(intro) && intro.previous().isValid() && isHeading(intro.previous()))
                intro = intro.previous();
            if (intro.isValid() && !inTable(intro))
                breakBefore(doc, intro);
            continue;
        }
        if (questionApart(doc, block) || (noteSplit(doc, block) && !inTable(block))) {
            breakBefore(doc, block);
            continue;
        }
        if (!strands(doc, block))
            continue;
        // The paragraph moves to the next page, and the heading right above
        // it, if there is one, goes with it.
        const QTextBlock previous = block.previous();
        breakBefore(doc, previous.isValid() && isHeading(previous) ? previous : block);
    }
}

QStringList HeadingsLeftAlone(QTextDocument& doc)
{
    return blocksWhere(doc, [](QTextDocument& d, const QTextBlock& b) { return isHeading(b) && headingLeftAlone(d, b); });
}

QStringList StrandedLines(QTextDocument& doc)
{
    return blocksWhere(doc, [](QTextDocument& d, const QTextBlock& b) { return strands(d, b) || cutTable(d, b) || questionApart(d, b) || noteSplit(d, b);
    });
}

QStringList FiguresAfterAGap(QTextDocument& doc)
{
    return blocksWhere(doc, figureAfterAGap);
}

} // namespace ombrix::manual

#include "ManualFigures.moc"
