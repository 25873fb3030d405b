#pragma once
// A list of texts of the core (Windows-1252) as a read-only list model, one row per text, so that
// a list view shows a list of any length without an item object per row. The model reads the
// list when a view asks; refresh() tells the views after the list changed.
#include <QAbstractListModel>

#include <string>
#include <vector>

namespace folio {

class TextListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `texts` outlives the model.
    explicit TextListModel(const std::vector<std::string>& texts, QObject* parent = nullptr);

    // The list may have changed: a list of another length resets the views, one of the same
    // length has its rows drawn again (a view draws the rows it shows).
    void refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<std::string>& texts_;
    int rows_ = 0; // the row count the views were told
};

} // namespace folio
