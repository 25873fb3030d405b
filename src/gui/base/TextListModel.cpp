/*
 * Views are told a cached row count while texts are read live from the caller's list, so refresh()
 * must follow each change of that list.
 */
#include "gui/base/TextListModel.h"

#include "gui/base/GridModel.h"

namespace folio {

TextListModel::TextListModel(const std::vector<std::string>& texts, QObject* parent)
    : QAbstractListModel(parent), texts_(texts), rows_(static_cast<int>(texts.size()))
{
}

void TextListModel::refresh()
{
    const int rows = static_cast<int>(texts_.size());
    if (rows != rows_) {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    } else if (rows > 0) {
        emit dataChanged(index(0), index(rows - 1), {Qt::DisplayRole});
    }
}

int TextListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

QVariant TextListModel::data(const QModelIndex& index, int role) const
{
    const auto row = static_cast<std::size_t>(index.row());
    // The size check covers a list that has shrunk before refresh(): with rows_ still 5 and 3
    // texts left, row 4 gives an empty value.
    if (role != Qt::DisplayRole || !index.isValid() || row >= texts_.size())
        return {};
    return shownText(texts_[row]);
}

} // namespace folio
