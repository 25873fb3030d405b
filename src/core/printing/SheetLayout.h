#pragma once
// The one-page character sheet: twelve ruled boxes of text lines in a fixed layout, given in sheet
// units (x 20 to 560, y 30 to 706). The same builders draw the preview, where a unit is a pixel,
// and the printed page, where a unit is 1/72 inch converted to printer dots. Every value is read
// from the sheet at drawing time; drawing changes nothing on the sheet. The lines of the lists
// (advantages, gear, skills, weapons) run on below their boxes down to the bottom of the page (of
// the tallest paper, 17 inches, on a printer; of the window in the preview); the lines that would
// start lower are not drawn.
#include "core/printing/DrawingSurface.h"
#include "core/printing/PrinterService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace folio {

class Sheet;

enum class Rendering { Preview, Printer };

// The first `cut` characters of `text` (all of it when shorter; a cut of 0 keeps all), then blanks
// on the right up to `width` characters.
std::string fixedField(std::string_view text, int width, int cut);

// The skill line of skill table row `row`: name, level, roll modifier, ASP.
std::string skillLine(const Sheet& sheet, int row);

// The weapon line of weapon table row `row`; the name column is 15 wide in the preview and 23
// wide (cut at 22) on paper.
std::string weaponLine(const Sheet& sheet, int row, Rendering rendering);

// resolution * value / base as 32-bit integers, the quotient truncated toward zero. A result
// beyond 32 bits stops at the nearer limit; a base of 0 gives 0.
int scaleToResolution(int base, int resolution, int value);

// The printer resolution a field's text gives: its number, or 300 when it is not an integer.
int resolutionFromText(std::string_view text);

// The bottom of the tallest paper the sheet is printed on, in sheet units: 17 inches (Tabloid; A3
// is 16.5, A4 11.7, Letter 11).
inline constexpr int kTallestPageBottom = 17 * 72;

// The builders of the sheet. A rendering says how a sheet rectangle and a text reach its surface.
class SheetBuilder {
public:
    SheetBuilder(const Sheet& sheet, Rendering rendering) : sheet_(sheet), rendering_(rendering) {}
    virtual ~SheetBuilder() = default;
    SheetBuilder(const SheetBuilder&) = delete;
    SheetBuilder& operator=(const SheetBuilder&) = delete;

    Rendering rendering() const noexcept { return rendering_; }

    // The whole sheet: the printer's document begun, "Courier New" 7 points, the twelve boxes in
    // their order, the document ended.
    void buildSheet();

    void buildNameBox();
    void buildAttributesBox();
    void buildCharacteristicsBox();
    void buildMiscBox();
    void buildAdvantageBox();
    void buildGearBox();
    void buildDamageBox();
    void buildSkillBox();
    void buildWeaponBox();
    void buildConditionMonitor();
    void buildConstructionDataBox();
    void buildMoneyBox();

protected:
    virtual void beginSheet() {}
    virtual void endSheet() {}
    virtual DrawingSurface& surface() = 0;
    // Where the page ends, in sheet units: the lists stop at the first line that starts there.
    virtual int pageBottom() { return kTallestPageBottom; }
    // A rectangle in sheet units.
    virtual void box(int x1, int y1, int x2, int y2) = 0;
    // A text at (x, y) in the rectangle (left, top, right, bottom), all in sheet units.
    virtual void text(int left, int top, int right, int bottom, int x, int y, const std::string& text) = 0;

    const Sheet& sheet() const noexcept { return sheet_; }

private:
    // A text line whose point is the top-left corner of its rectangle.
    void line(int x, int y, int right, int bottom, const std::string& s)
    {
        text(x, y, right, bottom, x, y, s);
    }

    const Sheet& sheet_;
    Rendering rendering_;
};

// The preview: sheet units are pixels of the surface, passed on unconverted.
class PreviewSheet : public SheetBuilder {
public:
    PreviewSheet(const Sheet& sheet, DrawingSurface& surface)
        : SheetBuilder(sheet, Rendering::Preview), surface_(surface)
    {
    }

protected:
    DrawingSurface& surface() override { return surface_; }
    // The surface's own height (a unit is a pixel), at most the tallest paper's.
    int pageBottom() override { return std::min(surface_.height(), kTallestPageBottom); }
    void box(int x1, int y1, int x2, int y2) override;
    void text(int left, int top, int right, int bottom, int x, int y, const std::string& s) override;

private:
    DrawingSurface& surface_;
};

// The printed page: the printer chosen on the sheet (printer choice, -1 the default printer), one
// page, every coordinate converted to dots with the horizontal and vertical resolution, whose
// texts are read again at every conversion.
class PrinterSheet : public SheetBuilder {
public:
    using TextSource = std::function<std::string()>;

    PrinterSheet(const Sheet& sheet, PrinterService& printer, TextSource horizontal, TextSource vertical)
        : SheetBuilder(sheet, Rendering::Printer), printer_(printer), horizontal_(std::move(horizontal)),
          vertical_(std::move(vertical))
    {
    }

    int horizontalResolution() const;
    int verticalResolution() const;

    // The device rectangle of a sheet rectangle.
    SheetRect deviceRect(int left, int top, int right, int bottom) const;
    // The rectangle with the converted corners, on the page.
    void drawBox(int x1, int y1, int x2, int y2);
    // A text at the sheet point (x, y), converted, in the device rectangle `rect`, on the page.
    void textBox(const SheetRect& rect, int x, int y, const std::string& s);

protected:
    void beginSheet() override;
    void endSheet() override;
    // The page of the document begun; throws PrinterError outside a document.
    DrawingSurface& surface() override;
    void box(int x1, int y1, int x2, int y2) override { drawBox(x1, y1, x2, y2); }
    void text(int left, int top, int right, int bottom, int x, int y, const std::string& s) override
    {
        textBox(deviceRect(left, top, right, bottom), x, y, s);
    }

private:
    PrinterService& printer_;
    TextSource horizontal_;
    TextSource vertical_;
    DrawingSurface* page_ = nullptr;
};

} // namespace folio
