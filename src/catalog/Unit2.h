#pragma once
// TForm2, caption "Select Advantage To Add": the advantage purchase dialog. The window shows the
// state of its core (AdvantagePurchase) and hands the user's input to it; the name list is a view
// over the advantage catalog table.
#include "app/FormBase.h"
#include "catalog/PurchaseDialogs.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace folio {

class QtNameList;
class QtNameListModel;

class TForm2 : public FormBase {
    Q_OBJECT
public:
    explicit TForm2(Windows& windows);

    QtNameList* ListBox1;      // the advantage names, a view over StringGrid1's column 0
    QPlainTextEdit* Memo1;     // description (read-only)
    QLabel* Label1;            // "Cost"
    QLineEdit* Edit1;          // cost (read-only)
    QCheckBox* CheckBox1;      // "This was awarded and has no cost" (evolution mode)
    QPushButton* Button1;      // "Add"
    QPushButton* Button2;      // "Close"

    AdvantagePurchase& core() noexcept { return core_; }

    // Clears the catalog table, reads "Advan.dat" and shows the new list with nothing selected;
    // the awarded box is shown in evolution mode only.
    void FormActivate() override;

    // The advantage catalog table was read again by another command: the list shows it, with
    // nothing selected.
    void catalogChanged();

public slots:
    void ListBox1Click(int position);
    void Button1Click(); // "Add"
    void Button2Click(); // "Close"

private:
    void showState();

    AdvantagePurchase core_;
    QtNameListModel* names_;
};

} // namespace folio
