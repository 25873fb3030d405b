#include "gui/printing/PrintPreviewWindow.h"

#include "core/printing/SheetLayout.h"
#include "gui/printing/PainterSurface.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace folio {

namespace {

// A white image the size of the window's client area.
QImage whiteCanvas(const QWidget* window)
{
    QImage image(window->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Point sizes follow the screen's conversion, as on the window itself.
    const qreal dpiX = window->logicalDpiX();
    const qreal dpiY = window->logicalDpiY();
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return image;
}

} // namespace

PrintPreviewWindow::PrintPreviewWindow(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    // A form cannot make its window borderless.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setupUi(this);
    canvas_ = whiteCanvas(this);
}

void PrintPreviewWindow::draw(const std::function<void(SheetBuilder&)>& step)
{
    {
        QPainter painter(&canvas_);
        PainterSurface surface(painter, font_, penWidth_);
        PreviewSheet preview(sheet(), surface);
        step(preview);
        font_ = surface.font();
        penWidth_ = surface.penWidth();
    }
    update();
}

void PrintPreviewWindow::buildSheet()
{
    canvas_ = whiteCanvas(this);
    draw([](SheetBuilder& s) { s.buildSheet(); });
}

void PrintPreviewWindow::activate()
{
    buildSheet();
}

void PrintPreviewWindow::deactivate()
{
    hide();
}

void PrintPreviewWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect(), canvas_, event->rect());
}

} // namespace folio
