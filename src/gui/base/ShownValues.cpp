#include "gui/base/ShownValues.h"

#include "core/base/Grid.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/Cp1252.h"
#include "gui/base/GridModel.h"
#include "gui/base/TextListModel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>

namespace folio {

void showText(QLabel* label, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (label->text() != t)
        label->setText(t);
}

void showText(QLineEdit* edit, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (edit->text() == t)
        return;
    QSignalBlocker block(edit);
    edit->setText(t);
}

void showText(QPlainTextEdit* memo, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (memo->toPlainText() == t)
        return;
    QSignalBlocker block(memo);
    memo->setPlainText(t);
}

void showTick(QCheckBox* box, bool ticked)
{
    QSignalBlocker block(box);
    box->setChecked(ticked);
}

void setRedText(QWidget* control, bool red)
{
    // A spin box shows its number in its line edit, which takes the colour: a shown spin box
    // keeps memory inside the toolkit at every change of its own palette, its line edit does not.
    if (qobject_cast<QAbstractSpinBox*>(control))
        control = control->findChild<QLineEdit*>();
    static const QColor kRed(Qt::red);
    const QPalette normal = QApplication::palette(control);
    const QColor text = red ? kRed : normal.color(QPalette::Text);
    const QColor windowText = red ? kRed : normal.color(QPalette::WindowText);
    QPalette p = control->palette();
    if (p.color(QPalette::Text) == text && p.color(QPalette::WindowText) == windowText)
        return;
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, windowText);
    control->setPalette(p);
}

void showWarning(QWidget* control, bool red)
{
    // A caption shows its red background by filling it; without, the window's face shows through.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->autoFillBackground() != red)
            label->setAutoFillBackground(red);
        return;
    }
    setRedText(control, red);
}

void showList(QListView* list, TextListModel* model, int index)
{
    model->refresh();
    const QModelIndex current = index >= 0 && index < model->rowCount() ? model->index(index) : QModelIndex();
    if (list->currentIndex() != current)
        list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

void showTable(QTableView* view, GridModel* model)
{
    QScrollBar* vertical = view->verticalScrollBar();
    QScrollBar* horizontal = view->horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    const bool reset = model->refreshIfChanged();
    const Grid& g = model->grid();
    const QModelIndex current = model->indexOf(g.currentCol(), g.currentRow());
    if (current.isValid() && view->currentIndex() != current) {
        // The cell of an empty table is current without being highlighted.
        view->selectionModel()->setCurrentIndex(current, g.isEmpty() ? QItemSelectionModel::NoUpdate
                                                                     : QItemSelectionModel::ClearAndSelect);
    }
    if (reset) {
        ColumnFit::refit(view);
        vertical->setValue(top);
        horizontal->setValue(left);
    }
}

} // namespace folio
