// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

#include "ManualFigures.h"

#include "ManualCharts.h"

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
#include <QTextCursor>
#include <QTextDocument>
#include <QTextObjectInterface>

#include <functional>
#include <memory>
#include <stdexcept>

namespace ombrix::manual {

namespace {

// Document units are pixels at 96 per inch; the page is A4.
constexpr qreal kPageWidth = 210.0 / 25.4 * 96;
// About 1122.5 units, with the width at about 793.7.
constexpr qreal kPageHeight = 297.0 / 25.4 * 96;
// About 68 units, which leaves roughly 657 of the page's width for content: enough for the
// 640-unit grid, the widest figure.
constexpr qreal kPageMargin = 18.0 / 25.4 * 96;

// The width the main window's picture takes on the page, and the size of
// the field names drawn on it, in the window's pixels.
constexpr qreal kWindowFigureWidth = 600;
// At 96 pixels per inch 8 pt is about 10.67 pixels, so 14 stays at 8 pt or more on the page while
// the window is no wider than 787 pixels (14 * 600 / 787 = 10.67).
constexpr int kFieldLabelPixels = 14;

// Ties a placeholder character to its painter: the number registered in PrepareDocument must be
// the one set on the formats in InsertFigures and FigureImage.
constexpr int kFigureObject = QTextFormat::UserObject + 1;
// Holds the Figure as an int on the same format, so one handler serves all four figures.
constexpr int kFigureKind = QTextFormat::UserProperty + 1;

enum class Figure { Schematic, Window, Transfer, Grid };

struct FigureName {
    const char* mark;
    Figure figure;
};
// InsertFigures and FigureImage both look marks up here. A new figure needs a row, plus a case in
// intrinsicSize and in drawObject, and its mark must begin with "@fig:" for the leftover check in
// InsertFigures to cover it.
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
    // An error reported through the platform becomes an exception, so that a failed open ends the
    // run instead of giving a picture of the wrong state.
    void ShowErrorBox(const QString&, const QString& message) override
    {
        throw std::runtime_error(message.toStdString());
    }
    void ShowMessageBox(const QString&, const QString&) override {}
    // Calls the handler at once with the fixed path, before returning, so the constructor of
    // InversorWindow can go straight on after Open1Click.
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
    // The order of the steps matters: show and lay out, open the file, switch on, tick, and only
    // then check the values and write the stamp over the clock.
    InversorWindow(const QString& examplesFolder, const CircuitParams& inversor, const QDateTime& stamp,
                   bool switchedOn = true)
        : platform_(QDir(examplesFolder).filePath(QStringLiteral("inversor.obx1"))),
          window_(std::make_unique<TForm1>(platform_))
    {
        // Must come before show(): the window then gets its show and layout events without
        // appearing on the desktop.
        window_->setAttribute(Qt::WA_DontShowOnScreen);
        window_->show();
        // Delivers the pending events, so that the widgets have their final geometry before they
        // are measured and painted.
        QApplication::processEvents();
        window_->Open1Click();
        if (switchedOn) {
            // The tick is called directly, so the displays don't depend on how long a real timer
            // would take to fire.
            window_->SpeedButton2->click();
            window_->Timer1Timer();
        }
        // Runs before the panels are set below, so that anything it writes to panels 2 and 3 is
        // replaced by the stamp.
        window_->Timer2Timer();
        // Compares each field with the circuit the charts are drawn from, so the picture and the
        // curves can't show different values. Fields() and kFields must be in the same order,
        // since k indexes both.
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
    // Declared before window_, which is constructed with it, and so also destroyed after it.
    PicturePlatform platform_;
    std::unique_ptr<TForm1> window_;
};

// Paints the figures where the document holds their objects.
class FigurePainter : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    // The window is built and the example opened here, once; later paints reuse it. A failure to
    // open the example therefore surfaces from PrepareDocument, not while a page is being painted.
    FigurePainter(QObject* parent, const QString& examplesFolder, const CircuitParams& inversor,
                  const QDateTime& stamp, bool switchedOn)
        : QObject(parent), window_(examplesFolder, inversor, stamp, switchedOn), chart_(inversor), grid_(inversor)
    {
    }

    // The layout reserves this size in document units, and drawObject later receives a rectangle
    // to fill.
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
        // A format without the property reads as 0, which is Figure::Schematic, so whoever creates
        // a figure object must set the kind.
        return static_cast<Figure>(format.intProperty(kFigureKind));
    }
    static QSizeF scaled(QSize size, qreal width)
    {
        // Keeps the proportions: 800 by 600 at width 600 gives a height of 450. Multiplying by the
        // qreal first avoids an integer division, which would turn 600 / 800 into 0.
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
        // Each box is x, y, width, height; "Vi1" is centred on x = 20. The minus signs are not
        // ASCII, which is why the text is read as UTF-8.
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
            // A field may sit inside other widgets, so its corner is mapped to the window's
            // coordinates, the ones the painter uses here.
            const QRectF box(field->mapTo(&form, QPoint(0, 0)), field->size());
            const QString name = QString::fromLatin1(kFields[k].name);
            const bool below = kFields[k].member == &CircuitParams::LimInf;
            // Leaves a one-pixel gap to the field. With the field's top at 100 and a text height
            // of 16, the label runs from 83 to 99.
            const QRectF label(box.left() + 2, below ? box.bottom() + 1 : box.top() - metrics.height() - 1,
                               metrics.horizontalAdvance(name) + 4, metrics.height());
            // The white patch keeps the name readable over whatever the window shows there.
            p.fillRect(label, Qt::white);
            p.setPen(QColor(20, 60, 160));
            p.drawText(label, Qt::AlignCenter, name);
        }
        // The two readings, named above them.
        for (const auto& [display, name] : {std::pair<QLabel*, const char*>{form.Lvx, "Vx"}, {form.Lvo, "Vo"}}) {
            const QRectF box(display->mapTo(&form, QPoint(0, 0)), display->size());
            const QString text = QString::fromLatin1(name);
            // The right edges line up: the 4 taken from the left is the 4 added to the width, so
            // the label ends at box.right().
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
        // From here on everything is in the widget's own pixels. A window 800 wide on a rectangle
        // 600 wide is scaled by 0.75, and the labels and the frame shrink with it.
        p.scale(rect.width() / widget.width(), rect.height() / widget.height());
        widget.render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        if (labels)
            labels(p);
        // The frame comes last, so that neither the widget's background nor a label covers it.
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

// Builds a window of its own, switched on by default, and needs no prepared document. The field
// names are not on this image, as FigurePainter adds them only when it paints a figure.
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
    // The layout doesn't own its handlers; the painter is a child of doc and is deleted with it.
    doc.documentLayout()->registerHandler(kFigureObject, new FigurePainter(&doc, examplesFolder, inversor, stamp, switchedOn));
}

void InsertFigures(QTextDocument& doc)
{
    for (const FigureName& name : kFigureNames) {
        // Each search resumes from the cursor left after the previous replacement, so a mark that
        // occurs several times is replaced everywhere.
        for (QTextCursor mark = doc.find(QString::fromLatin1(name.mark)); !mark.isNull();
             mark = doc.find(QString::fromLatin1(name.mark), mark)) {
            QTextCharFormat object;
            object.setObjectType(kFigureObject);
            object.setProperty(kFigureKind, static_cast<int>(name.figure));
            // The found mark is still selected, so this replaces it: the ten characters of
            // "@fig:grid@" become one, which the layout then treats as a figure.
            mark.insertText(QString(QChar::ObjectReplacementCharacter), object);
        }
    }
    // Known marks are gone by now, so what remains is a misspelt or unknown name, such as
    // "@fig:gird@", that would otherwise be printed as text.
    if (!doc.find(QStringLiteral("@fig:")).isNull())
        throw std::runtime_error("the manual names a figure there is none of");
}

QImage FigureImage(QTextDocument& doc, const QString& mark, qreal scale)
{
    for (const FigureName& name : kFigureNames) {
        if (QLatin1String(name.mark) != mark)
            continue;
        auto* painter = dynamic_cast<QTextObjectInterface*>(doc.documentLayout()->handlerForObject(kFigureObject));
        // A document that never went through PrepareDocument has no handler; leaving the loop
        // leads to the same exception as an unknown mark.
        if (painter == nullptr)
            break;
        // The same format InsertFigures gives a placeholder, so the figure can be drawn even if
        // the text doesn't contain it.
        QTextCharFormat format;
        format.setObjectType(kFigureObject);
        format.setProperty(kFigureKind, static_cast<int>(name.figure));
        const QSizeF size = painter->intrinsicSize(&doc, 0, format);
        // Only the image grows with scale: the grid, 640 by 600, at scale 2 gives 1280 by 1200
        // pixels, while the painter below still draws in document units.
        QImage image((size * scale).toSize(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, and a figure need not cover its whole rectangle.
        image.fill(Qt::white);
        QPainter p(&image);
        p.scale(scale, scale);
        painter->drawObject(&p, QRectF(QPointF(0, 0), size), &doc, 0, format);
        return image;
    }
    throw std::runtime_error("no figure " + mark.toStdString());
}

} // namespace ombrix::manual

#include "ManualFigures.moc"
