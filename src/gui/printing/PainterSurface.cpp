#include "gui/printing/PainterSurface.h"

#include "gui/base/Cp1252.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace folio {

PainterSurface::PainterSurface(QPainter& painter) : PainterSurface(painter, painter.font(), 1)
{
}

PainterSurface::PainterSurface(QPainter& painter, const QFont& font, int penWidth)
    : painter_(painter), font_(font)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(Qt::white);
    setPenWidth(penWidth);
    applyFont();
}

void PainterSurface::setPenWidth(int width)
{
    penWidth_ = width;
    QPen pen(Qt::black, width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
}

void PainterSurface::setFontName(const std::string& name)
{
    font_.setFamily(fromCp1252(name));
    // A monospaced face stands in for a missing fixed-pitch family ("Courier New" on most systems
    // without it resolves to a metric-compatible face).
    font_.setStyleHint(QFont::TypeWriter);
    applyFont();
}

void PainterSurface::setFontSize(int points)
{
    if (points > 0)
        font_.setPointSize(points);
    applyFont();
}

void PainterSurface::applyFont()
{
    painter_.setFont(font_);
}

void PainterSurface::rectangle(int x1, int y1, int x2, int y2)
{
    // Right and bottom lie outside the figure: the outline covers x1 .. x2 - 1 and y1 .. y2 - 1.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (right - left < 1 || bottom - top < 1)
        return;
    painter_.setBrush(Qt::white);
    if (penWidth_ <= 1) {
        painter_.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
        return;
    }
    // A wider pen keeps its lines inside the figure.
    const qreal half = penWidth_ / 2.0;
    painter_.drawRect(QRectF(left + half, top + half, right - left - penWidth_, bottom - top - penWidth_));
}

int PainterSurface::height() const
{
    return painter_.device()->height();
}

void PainterSurface::textRect(const SheetRect& rect, int x, int y, const std::string& text)
{
    const QRect area(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
    if (area.isEmpty())
        return;
    painter_.fillRect(area, Qt::white);
    painter_.save();
    painter_.setClipRect(area);
    const QFontMetrics metrics(painter_.font(), painter_.device());
    painter_.drawText(QPoint(x, y + metrics.ascent()), fromCp1252(text));
    painter_.restore();
}

} // namespace folio
