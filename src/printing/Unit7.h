#pragma once
// TForm7, caption "Print Preview": the sheet drawn on the screen, one sheet unit to a pixel. A
// borderless window of 592 x 728 pixels that draws the sheet each time it becomes active and hides
// as soon as another window does.
#include "app/FormBase.h"

#include <QImage>

namespace folio {

class TForm7 : public FormBase {
    Q_OBJECT
public:
    explicit TForm7(Windows& windows);

    // Draws the whole sheet on the window, afresh on a white client area.
    void BuildBasicSheet();

    // The twelve box builders, each drawing its box on the window.
    void BuildNameBox();
    void buildAttributesBox();
    void BuildCharacteristicsBox();
    void BuildMiscBox();
    void BuildAdvantageBox();
    void BuildGearBox();
    void BuildDamageBox();
    void BuildSkillBox();
    void BuildWeaponBox();
    void BuildConditionMonitor();
    void BuildConstructionDataBox();
    void BuildMoneyBox();

    void FormActivate() override;
    void FormDeactivate() override;

    // The client area as last drawn (what the window shows, also when it is uncovered again).
    const QImage& canvas() const noexcept { return canvas_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    template <class Step>
    void draw(Step step);

    QImage canvas_;
    // The font and pen width the last drawing left on the window.
    QFont font_;
    int penWidth_ = 1;
};

} // namespace folio
