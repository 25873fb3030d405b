#include "gui/printing/PrintPreviewWindow.h"

#include "core/printing/SheetLayout.h"
#include "gui/printing/PainterSurface.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

namespace folio {

namespace {

// A white image the size of the page.
QImage whiteCanvas(const QWidget* page)
{
    QImage image(page->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Point sizes follow the screen's conversion, as on the window itself.
    const qreal dpiX = page->logicalDpiX();
    const qreal dpiY = page->logicalDpiY();
    image.setDotsPerMeterX(qRound(dpiX / 0.0254));
    image.setDotsPerMeterY(qRound(dpiY / 0.0254));
    return image;
}

// The page: it shows the image it is given.
class CanvasView : public QWidget {
public:
    CanvasView(const QImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect(), image_, event->rect());
    }

private:
    const QImage& image_;
};

} // namespace

PrintPreviewWindow::PrintPreviewWindow(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    // A form cannot make its window borderless.
    setWindowFlag(Qt::FramelessWindowHint, true);
    setupUi(this);
    sheetView_ = new CanvasView(canvas_, this);
    sheetView_->setObjectName(QStringLiteral("sheetView"));
    sheetView_->setGeometry(rect());
    canvas_ = whiteCanvas(sheetView_);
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
    sheetView_->update();
}

void PrintPreviewWindow::buildSheet()
{
    canvas_ = whiteCanvas(sheetView_);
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

} // namespace folio
