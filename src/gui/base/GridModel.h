#pragma once
// A read-only table model over a folio::Grid. A grid with a title row shows row 0 as the
// horizontal header and its data rows as the model's rows; a grid without one shows every row.
// refresh() announces a change of the grid as one model reset, whatever its size, so a view over
// a thousand-row table redraws once and no cell owns a widget item. refreshIfChanged() resets
// only when the grid's content changed since the last reset, so a view whose table did not change
// keeps its scroll position and its current cell.
#include <QAbstractTableModel>

#include <cstdint>
#include <string_view>

namespace folio {

class Grid;

// How many characters of one value a table cell, a list entry or a message box shows. Qt lays
// out a shown text whole at every paint, so a value of megabytes would freeze the window; the
// value itself stays whole in the sheet and in its file.
inline constexpr std::size_t kShownCharacters = 4000;

// A (Windows-1252) value as such a display shows it: whole up to kShownCharacters, beyond that
// cut there and ended with an ellipsis.
QString shownText(std::string_view value);

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(const Grid& grid, QObject* parent = nullptr);

    const Grid& grid() const noexcept { return *grid_; }

    // The grid changed: views read it again.
    void refresh();
    // As refresh(), but only when the grid's content changed since the last reset; true if it did.
    bool refreshIfChanged();

    // Grid row of a model index, and the index of a grid cell (invalid for the title row).
    int gridRow(const QModelIndex& index) const;
    QModelIndex indexOf(int col, int gridRow) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const Grid* grid_;
    std::uint64_t shownRevision_ = 0; // the grid's revision at the last reset (0: none yet)
};

} // namespace folio
