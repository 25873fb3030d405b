/*
 * Serves a Grid to Qt's views without copying it: each count, header and cell is read from the
 * grid when a view asks. Model rows start at the grid's first data row, and gridRow() and
 * indexOf() convert between the two numberings. The grid is held by pointer, so it must outlive
 * the model.
 */
#include "gui/base/GridModel.h"

#include "core/base/Grid.h"
#include "gui/base/Cp1252.h"

namespace folio {

QString shownText(std::string_view value)
{
    if (value.size() <= kShownCharacters)
        return fromCp1252(value);
    return fromCp1252(value.substr(0, kShownCharacters)) + QChar(0x2026);
}

GridModel::GridModel(const Grid& grid, QObject* parent) : QAbstractTableModel(parent), grid_(&grid)
{
}

void GridModel::refresh()
{
    beginResetModel();
    shownRevision_ = grid_->revision();
    endResetModel();
}

bool GridModel::refreshIfChanged()
{
    // Revision 0 stands for no reset yet, so the first call resets even if the grid's own revision
    // is 0.
    if (shownRevision_ != 0 && shownRevision_ == grid_->revision())
        return false;
    refresh();
    return true;
}

int GridModel::gridRow(const QModelIndex& index) const
{
    return index.isValid() ? index.row() + grid_->firstDataRow() : -1;
}

QModelIndex GridModel::indexOf(int col, int gridRow) const
{
    return index(gridRow - grid_->firstDataRow(), col);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->rowCount() - grid_->firstDataRow();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : grid_->colCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    const int row = gridRow(index);
    // The grid may have shrunk since the view got this index, so row and column are checked
    // against its present size.
    if (row < 0 || row >= grid_->rowCount() || index.column() >= grid_->colCount())
        return {};
    return shownText(grid_->cell(index.column(), row));
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !grid_->hasTitleRow() || section < 0 ||
        section >= grid_->colCount())
        return {};
    return shownText(grid_->cell(section, 0));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace folio
