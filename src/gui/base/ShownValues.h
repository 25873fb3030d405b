#pragma once
// Values of the core shown in controls without reporting them as the user's input.
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QTableView;
class QWidget;

namespace folio {

class GridModel;
class TextListModel;

// Shows a text (Windows-1252) in a field without reporting it as typed; an unchanged text is left
// alone, so the cursor and the scroll position stay.
void showText(QLabel* label, const std::string& text);
void showText(QLineEdit* edit, const std::string& text);
void showText(QPlainTextEdit* memo, const std::string& text);

// Shows a check box ticked or not without reporting it as a click.
void showTick(QCheckBox* box, bool ticked);

// A warning colour: red background for a caption, red text for any other control; or none.
void showWarning(QWidget* control, bool red);
// Red text, or the style's normal text colour.
void setRedText(QWidget* control, bool red);

// Shows the list's texts anew (see TextListModel::refresh), with `index` selected (-1: none).
void showList(QListView* list, TextListModel* model, int index);

// A table whose grid did not change is left alone; one that changed is shown anew and stays
// scrolled where the player left it. The view's current cell follows the grid's.
void showTable(QTableView* view, GridModel* model);

} // namespace folio
