/*
 * Keeps the columns of a table view wide enough for their titles and texts, through one object
 * that is a direct child of the view and is looked up there. Fitting, refitting and a change of
 * font or style end in apply, which gets the widths from fittingWidths and sets them on the view.
 * measureAhead queues texts that zero-delay timers then measure in slices. Both paths share the
 * cache widths_, whose entries hold for one font only.
 */
#include "gui/base/ColumnFit.h"

#include "core/base/Grid.h"
#include "gui/base/GridModel.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace folio {

// fitted_ takes its size from design_, since the parameter is already moved from by then; design_
// must stay declared before fitted_.
ColumnFit::ColumnFit(QTableView* view, std::vector<int> designWidths)
    : QObject(view), view_(view), design_(std::move(designWidths)), fitted_(design_.size(), -1)
{
    view->installEventFilter(this);
}

bool ColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // Another face or style: every text is measured again, and the columns fit it.
    if (watched == view_ && (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)) {
        widths_.clear();
        // Zero makes fittingWidths skip the kept needed_, which was worked out in the old font.
        fittedRevision_ = 0;
        apply();
    }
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

void ColumnFit::measureAhead(QTableView* view, const std::vector<int>& designWidths, const Grid& grid)
{
    auto* fit = view->findChild<ColumnFit*>(QString(), Qt::FindDirectChildrenOnly);
    if (!fit)
        fit = new ColumnFit(view, designWidths);
    // Texts left in the queue mean a slice is already pending, and it queues the next one itself;
    // a second timer would start a parallel chain.
    const bool queued = !fit->ahead_.empty();
    fit->aheadCells_ = static_cast<std::size_t>(grid.rowCount()) * static_cast<std::size_t>(grid.colCount());
    // Nothing is measured during this loop, so widths_ alone would let a repeated text be queued
    // again.
    std::unordered_set<std::string_view> seen;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
        for (const std::string& cell : grid.row(row))
            if (!cell.empty() && !fit->widths_.contains(cell) && seen.insert(cell).second)
                fit->ahead_.push_back(cell);
    }
    if (!queued && !fit->ahead_.empty())
        QTimer::singleShot(0, fit, &ColumnFit::measureSomeAhead);
}

void ColumnFit::measureSomeAhead()
{
    // Built anew for each slice, so texts still queued after a font change are measured in the new
    // font.
    const QFontMetricsF exact(view_->font());
    QElapsedTimer slice;
    slice.start();
    while (!ahead_.empty() && slice.elapsed() < kAheadSliceMs) {
        textWidth(ahead_.back(), exact);
        ahead_.pop_back();
    }
    if (ahead_.empty())
        ahead_.shrink_to_fit();
    else
        QTimer::singleShot(0, this, &ColumnFit::measureSomeAhead);
}

int ColumnFit::textWidth(const std::string& cell, const QFontMetricsF& metrics)
{
    // One lookup both finds and adds: the 0 is only a placeholder, replaced at once for a new
    // text. An advance of 41.2 is stored as 42.
    auto [it, added] = widths_.try_emplace(cell, 0);
    // A cell elides a text wider than its room by a fraction of a pixel: widths are rounded up.
    if (added)
        it->second = int(std::ceil(metrics.horizontalAdvance(shownText(cell))));
    return it->second;
}

std::vector<int> ColumnFit::fittingWidths()
{
    const auto* model = static_cast<const GridModel*>(view_->model());
    const Grid& grid = model->grid();
    if (fittedRevision_ != 0 && fittedRevision_ == grid.revision())
        return needed_;
    // Texts of tables long gone are let go once they are many more than the table's cells (or
    // those of the table measured ahead, which is still to come).
    const std::size_t cells =
        std::max(static_cast<std::size_t>(grid.rowCount()) * design_.size(), aheadCells_);
    // With 100 rows and 5 columns the cache is emptied above 2024 texts; the fixed part spares
    // small tables frequent emptying.
    if (widths_.size() > 2 * cells + 1024)
        widths_.clear();

    const QFontMetrics fm = view_->fontMetrics();
    const QFontMetricsF exact(view_->font());
    const int average = fm.averageCharWidth();
    // A cell's text has the item's focus margin on both sides, and the grid line takes a pixel.
    const int margin =
        2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1) + 1;
    const int longest = kLongValueCharacters * average;
    std::vector<int> needed(design_.size());
    for (std::size_t c = 0; c < design_.size(); ++c) {
        const int col = static_cast<int>(c);
        // Multiplying first keeps the fraction of the scale: 80 at an average of 7 gives 560 / 5 =
        // 112, while 7 / 5 alone would round to 1.
        int width = std::max(design_[c] * average / kDesignCharacterWidth,
                             view_->horizontalHeader()->sectionSizeHint(col));
        // A designed column the grid lacks reads no cells and keeps its title or designed width.
        for (int row = grid.firstDataRow(); row < grid.rowCount() && col < grid.colCount(); ++row) {
            const std::string& cell = grid.cell(col, row);
            if (!cell.empty())
                width = std::max(width, std::min(textWidth(cell, exact), longest) + margin);
        }
        needed[c] = width;
    }
    needed_ = needed;
    fittedRevision_ = grid.revision();
    return needed;
}

void ColumnFit::apply()
{
    const std::vector<int> widths = fittingWidths();
    for (int c = 0; c < static_cast<int>(design_.size()); ++c) {
        int& fitted = fitted_[static_cast<std::size_t>(c)];
        const int width = widths[static_cast<std::size_t>(c)];
        // A drag shows as a width other than the one last set here. With 112 set and 150 found, a
        // fitting width of 112 leaves the 150, while 120 replaces it.
        const bool setByUser = fitted >= 0 && view_->columnWidth(c) != fitted;
        if (setByUser && width == fitted)
            continue;
        view_->setColumnWidth(c, width);
        fitted = width;
    }
}

} // namespace folio
