#pragma once
// PrintPreviewWindow, caption "Print Preview": the sheet drawn on the screen, one sheet unit to a pixel. A
// borderless window of 592 x 728 pixels that draws the sheet each time it becomes active and hides
// as soon as another window does. On a screen too small for the page, the page scrolls.
// Form (PrintPreviewWindow.ui): the window's size and white background; no controls.
#include "gui/base/FormBase.h"
#include "ui_PrintPreviewWindow.h"

#include <QImage>

#include <functional>

namespace folio {

class SheetBuilder;

class PrintPreviewWindow : public FormBase, public Ui::Form7 {
    Q_OBJECT
public:
    PrintPreviewWindow(Sheet& sheet, const WindowRoles& roles);

    // Draws the whole sheet on the window, afresh on a white client area.
    void buildSheet();

    // Draws one step on the window as it stands. `step` gets the preview's builder, whose box
    // routines (buildNameBox, buildAttributesBox, ... buildMoneyBox) each draw their box:
    // draw([](SheetBuilder& s) { s.buildNameBox(); }).
    void draw(const std::function<void(SheetBuilder&)>& step);

    void activate() override;
    void deactivate() override;

    // The page as last drawn (what the window shows, also when it is uncovered again).
    const QImage& canvas() const noexcept { return canvas_; }

private:
    QImage canvas_;
    QWidget* sheetView_; // shows canvas_
    // The font and pen width the last drawing left on the window.
    QFont font_;
    int penWidth_ = 1;
};

} // namespace folio
