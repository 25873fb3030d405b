// The printed page as the platform's painter draws it: a page of 300 dots per inch rendered into an
// image, next to the preview at the screen's 96 pixels per inch. On paper a point is a sheet unit,
// so more of a long text fits its rectangle than in the preview.
#include "core/printing/PrinterService.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"
#include "gui/printing/PainterSurface.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <optional>
#include <string>

namespace folio {
namespace {

QImage blankImage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

int darkPixels(const QImage& image, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

// One printer of 300 x 300 dots per inch whose page is an image of a Letter sheet.
class ImagePrinter : public PrinterService {
public:
    static constexpr int kDpi = 300;

    std::vector<std::string> printerNames() override { return {"Paper"}; }
    void select(int) override {}
    Resolution resolution() override { return {kDpi, kDpi}; }
    DrawingSurface& beginDoc() override
    {
        page = blankImage(2550, 3300, kDpi);
        painter_.emplace(&page);
        surface_.emplace(*painter_);
        return *surface_;
    }
    void endDoc() override
    {
        surface_.reset();
        painter_.reset();
    }

    QImage page;

private:
    std::optional<QPainter> painter_;
    std::optional<PainterSurface> surface_;
};

class PaperAndPreview : public ::testing::Test {
protected:
    QImage paper()
    {
        ImagePrinter printer;
        PrinterSheet(
            sheet, printer, [] { return std::string("300"); }, [] { return std::string("300"); })
            .buildSheet();
        return printer.page;
    }
    QImage preview()
    {
        QImage image = blankImage(592, 728, 96);
        QPainter painter(&image);
        PainterSurface surface(painter);
        PreviewSheet(sheet, surface).buildSheet();
        return image;
    }
    static int dots(int units) { return scaleToResolution(72, ImagePrinter::kDpi, units); }

    Sheet sheet;
};

TEST_F(PaperAndPreview, BoxOutlinesLieOnTheirConvertedCornersOnPaper)
{
    const QImage page = paper();
    // The advantage box, 215, 135, 335, 235: the outline covers 895 .. 1394 and 562 .. 978.
    const int left = dots(215), top = dots(135), right = dots(335), bottom = dots(235);
    EXPECT_EQ(qGray(page.pixel(left, top + 200)), 0);
    EXPECT_EQ(qGray(page.pixel(right - 1, top + 200)), 0);
    EXPECT_EQ(qGray(page.pixel(right, top + 200)), 255);
    EXPECT_EQ(qGray(page.pixel(left + 100, bottom - 1)), 0);
    // Lines are one dot wide.
    EXPECT_EQ(qGray(page.pixel(left + 1, top + 200)), 255);
    // Nothing beyond the sheet's right and bottom edges.
    EXPECT_EQ(darkPixels(page, dots(560), 0, page.width(), page.height()), 0);
    EXPECT_EQ(darkPixels(page, 0, dots(706), page.width(), page.height()), 0);
}

// A text whose one visible character stands after k blanks, as the first advantage: the largest k
// for which the character still shows is how many characters the rectangle 220 .. 330 holds.
TEST_F(PaperAndPreview, ALongTextIsCutEarlierInThePreviewThanOnPaper)
{
    auto fits = [&](bool onPaper) {
        int last = -1;
        for (int k = onPaper ? 22 : 14; k <= (onPaper ? 30 : 24); ++k) {
            sheet.advantages = {std::string(static_cast<std::size_t>(k), ' ') + "W"};
            bool shows = false;
            if (onPaper) {
                const QImage page = paper();
                shows = darkPixels(page, dots(220), dots(155), dots(330), dots(165)) > 0;
            } else {
                const QImage image = preview();
                shows = darkPixels(image, 220, 155, 330, 165) > 0;
            }
            if (shows)
                last = k;
        }
        return last + 1;
    };
    const int previewChars = fits(false);
    const int paperChars = fits(true);
    // 110 units of a 7-point fixed-pitch face (0.6 em a character, the last one cut): 27 on paper,
    // about 20 in the preview, depending on how the screen rounds 9.3 pixels.
    EXPECT_GE(paperChars, 26);
    EXPECT_LE(paperChars, 28);
    EXPECT_GE(previewChars, 18);
    EXPECT_LE(previewChars, 22);
}

} // namespace
} // namespace folio
