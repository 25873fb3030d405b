#pragma once
// The drawing operations the character sheet needs from a surface: the preview window's client
// area or a printer page. Coordinates are device units (preview pixels or printer dots); texts are
// sheet text (Windows-1252). Pen width, font name and font size persist from one call to the next.
#include <limits>
#include <string>

namespace folio {

// Left, top, right, bottom. Right and bottom lie just outside what is covered.
struct SheetRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const SheetRect&, const SheetRect&) = default;
};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Width of the lines drawn next, in device units.
    virtual void setPenWidth(int width) = 0;
    // Font of the texts drawn next.
    virtual void setFontName(const std::string& name) = 0;
    // Size of the texts drawn next, in points.
    virtual void setFontSize(int points) = 0;
    // Outline in the pen's width, inside filled white.
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    // Fills `rect` white, then draws `text` with the top-left corner of its first character cell
    // at (x, y), clipped to `rect`.
    virtual void textRect(const SheetRect& rect, int x, int y, const std::string& text) = 0;
    // The height of what the surface shows, in its own units; nothing drawn at or below it is
    // seen. A surface that does not know says so with the largest int.
    virtual int height() const { return std::numeric_limits<int>::max(); }
};

} // namespace folio
