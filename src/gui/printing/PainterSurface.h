#pragma once
// The sheet's drawing operations on a QPainter: the preview window's canvas or a printer page.
// "Courier New" falls back to a metric-compatible monospaced face where it is not installed.
#include "core/printing/DrawingSurface.h"

#include <QFont>

class QPainter;

namespace folio {

class PainterSurface : public DrawingSurface {
public:
    // Draws on `painter`, which must stay active while the surface is used.
    explicit PainterSurface(QPainter& painter);
    // Continues with the font and pen width that an earlier surface on the same device left.
    PainterSurface(QPainter& painter, const QFont& font, int penWidth);

    const QFont& font() const noexcept { return font_; }
    int penWidth() const noexcept { return penWidth_; }

    void setPenWidth(int width) override;
    void setFontName(const std::string& name) override;
    void setFontSize(int points) override;
    void rectangle(int x1, int y1, int x2, int y2) override;
    void textRect(const SheetRect& rect, int x, int y, const std::string& text) override;
    // The height of the painter's device.
    int height() const override;

private:
    void applyFont();

    QPainter& painter_;
    QFont font_;
    int penWidth_ = 1;
};

} // namespace folio
