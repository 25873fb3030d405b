#include "gui/base/ColumnFit.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

#include <algorithm>

namespace folio {

ColumnFit::ColumnFit(QTableView* view, std::vector<int> designWidths)
    : QObject(view), view_(view), design_(std::move(designWidths)), fitted_(design_.size(), -1)
{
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
            width = std::max(width, std::min(fm.horizontalAdvance(text), longest) + margin);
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
