/*
 * Draws the preview into an off-screen image and paints the window from that image. Activating the
 * window rebuilds the whole sheet on a fresh white canvas, while a single box builder adds its box
 * to what is already there. Each drawing goes through draw, which carries the font and pen width
 * over to the next one.
 */
#include "printing/Unit7.h"

#include "app/Windows.h"
#include "printing/QtSurface.h"
#include "printing/SheetLayout.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace folio {

namespace {

constexpr int kClientWidth = 592;
constexpr int kClientHeight = 728;

QImage whiteCanvas(const QWidget* window)
{
    QImage image(kClientWidth, kClientHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Point sizes follow the screen's conversion, as on the window itself.
    const qreal dpiX = window->logicalDpiX();
    const qreal dpiY = window->logicalDpiY();
    // Qt stores image resolution in dots per metre, and an inch is 0.0254 m: 96 dpi gives 96 /
    // 0.0254 = 3779.5, rounded to 3780.
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return image;
}

} // namespace

TForm7::TForm7(Windows& windows)
    : FormBase(windows, "Form7", QStringLiteral("Print Preview"))
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(kClientWidth, kClientHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    canvas_ = whiteCanvas(this);
}

// Runs one drawing step with a painter, surface and preview sheet made just for it. The inner
// block ends the painter before the repaint is requested, and font and pen width are read back
// while the surface still exists.
template <class Step>
void TForm7::draw(Step step)
{
    {
        QPainter painter(&canvas_);
        QtPainterSurface surface(painter, font_, penWidth_);
        PreviewSheet preview(sheet(), surface);
        step(preview);
        font_ = surface.font();
        penWidth_ = surface.penWidth();
    }
    update();
}

void TForm7::BuildBasicSheet()
{
    // Replacing the canvas clears the old drawing but leaves font_ and penWidth_ as the last step
    // set them.
    canvas_ = whiteCanvas(this);
    draw([](PreviewSheet& s) { s.BuildBasicSheet(); });
}

void TForm7::BuildNameBox() { draw([](PreviewSheet& s) { s.BuildNameBox(); }); }
void TForm7::buildAttributesBox() { draw([](PreviewSheet& s) { s.buildAttributesBox(); }); }
void TForm7::BuildCharacteristicsBox() { draw([](PreviewSheet& s) { s.BuildCharacteristicsBox(); }); }
void TForm7::BuildMiscBox() { draw([](PreviewSheet& s) { s.BuildMiscBox(); }); }
void TForm7::BuildAdvantageBox() { draw([](PreviewSheet& s) { s.BuildAdvantageBox(); }); }
void TForm7::BuildGearBox() { draw([](PreviewSheet& s) { s.BuildGearBox(); }); }
void TForm7::BuildDamageBox() { draw([](PreviewSheet& s) { s.BuildDamageBox(); }); }
void TForm7::BuildSkillBox() { draw([](PreviewSheet& s) { s.BuildSkillBox(); }); }
void TForm7::BuildWeaponBox() { draw([](PreviewSheet& s) { s.BuildWeaponBox(); }); }
void TForm7::BuildConditionMonitor() { draw([](PreviewSheet& s) { s.BuildConditionMonitor(); }); }
void TForm7::BuildConstructionDataBox() { draw([](PreviewSheet& s) { s.BuildConstructionDataBox(); }); }
void TForm7::BuildMoneyBox() { draw([](PreviewSheet& s) { s.BuildMoneyBox(); }); }

void TForm7::FormActivate()
{
    BuildBasicSheet();
}

void TForm7::FormDeactivate()
{
    hide();
}

void TForm7::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Canvas and window share the same coordinates, so just the exposed rectangle is copied,
    // without redrawing the sheet.
    painter.drawImage(event->rect(), canvas_, event->rect());
}

} // namespace folio
