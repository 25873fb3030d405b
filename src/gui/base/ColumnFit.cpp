#include "gui/base/ColumnFit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace folio {

ColumnFit::ColumnFit(QTableView* view, std::vector<int> designWidths)
    : QObject(view), view_(view), design_(std::move(designWidths)), fitted_(design_.size(), -1)
{
    view->installEventFilter(this);
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // Another face or style: the columns fit it.
    if (watched == view_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange))
        apply();
    return QObject::eventFilter(watched, event);
}

void ColumnFit::fit(QTableView* view, const std::vector<int>& designWidths)
{
    auto* fit = view->findChild<ColumnFit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fit)
        fit = new ColumnFit(view, designWidths);
    fit->apply();
}

void ColumnFit::refit(QTableView* view)
{
    if (auto* fit = view->findChild<ColumnFit*>(QString(), Qt::FindDirectChildrenOnly))
        fit->apply();
}

int ColumnFit::fittingWidth(int col) const
{
    const QFontMetrics fm = view_->fontMetrics();
    // A cell elides a text wider than its room by a fraction of a pixel: widths are rounded up.
    const QFontMetricsF exact(view_->font());
    const int average = fm.averageCharWidth();
    int width = design_[static_cast<std::size_t>(col)] * average / kDesignCharacterWidth;
    width = std::max(width, view_->horizontalHeader()->sectionSizeHint(col));
    // A cell's text has the item's focus margin on both sides, and the grid line takes a pixel.
    const int margin =
        2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 1;
    const int longest = kLongValueCharacters * average;
    const QAbstractItemModel* model = view_->model();
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QString text = model->index(row, col).data().toString();
        if (!text.isEmpty())
            width =
                std::max(width, std::min(int(std::ceil(exact.horizontalAdvance(text))), longest) + margin);
    }
    return width;
}

void ColumnFit::apply()
{
    for (int c = 0; c < static_cast<int>(design_.size()); ++c) {
        int& fitted = fitted_[static_cast<std::size_t>(c)];
        const int width = fittingWidth(c);
        const bool setByUser = fitted >= 0 && view_->columnWidth(c) != fitted;
        if (setByUser && width == fitted)
            continue;
        view_->setColumnWidth(c, width);
        fitted = width;
    }
}

} // namespace folio
