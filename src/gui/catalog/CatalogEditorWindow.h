#pragma once
// CatalogEditorWindow, caption "<file> (<folder>)[*] - Catalog Editor": one catalog file as a
// table, a titled column per field and a row per record in file order, edited in place and saved
// in the file's own format (CatalogDocument). It opens the file the program would read for the
// catalog chosen (CatalogChoice), or starts a new one in a folder of the player's choice. The
// findings of the catalog check of what the table holds mark their cells (a colour and a tip) and
// are counted under the table (Findings), checked anew after every edit. Undo and redo are the
// editor's own (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y), apart from the character's.
//
// The purchase dialogs read the saved file at their next activation; the editor never touches
// their tables. A window of its own beside the fifteen, shown from the main window ("Edit
// Catalogs...") and from each purchase dialog for its catalog ("Edit Catalog...").
//
// Controls (CatalogEditorWindow.ui): CatalogChoice, FindEdit, Records, Findings; NewRecordButton,
// CopyRecordButton, RemoveButton, UpButton, DownButton, NewFileButton, SaveButton, CloseButton.
#include "core/persistence/CatalogDocument.h"
#include "gui/base/FormBase.h"
#include "ui_CatalogEditorWindow.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace folio {

class CatalogRecordsModel;
class CellDelegate;
class FileSystem;

class CatalogEditorWindow : public FormBase, public Ui::CatalogEditor {
    Q_OBJECT
public:
    CatalogEditorWindow(Sheet& sheet, const WindowRoles& roles);
    ~CatalogEditorWindow() override;

    // Shows the catalog of `kind` with the focus, once unsaved edits of another were saved or let go.
    void edit(CatalogKind kind);
    // Before the program ends: true when there are no unsaved edits, or the player saved or let them go.
    bool mayLeaveEdits();

    const CatalogDocument& document() const noexcept { return document_; }
    // "New File..." once the folder is chosen: an empty catalog of the kind shown, to be saved as
    // its file in `folder`; a folder that holds that catalog already opens it instead. Unsaved
    // edits must have been asked for.
    void startNewFileIn(const QString& folder);
    // The file system the editor reads and saves through (tests put a failing one in).
    void setFileSystem(FileSystem& fs) noexcept { fs_ = &fs; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Opens the file the program would read for `kind`; a catalog found nowhere starts a new one
    // where the program looks first.
    void openCatalog(CatalogKind kind);
    // After any change of the document: the table, the findings, the title, the buttons.
    void showDocument();
    void showFindings();
    // The findings as they would be with `text` in the cell being edited, as it is typed.
    void showFindingsWhileTyping(int record, int field, const QString& text);
    void showFindingsOf(const CatalogDocument& document);
    // The rows of the selection, or the current row; sorted.
    std::vector<int> selectedRecords() const;
    void selectRecords(const std::vector<int>& records, int column);
    void findNext();
    void startNewFile();
    bool save();
    void moveSelection(int by);
    // Runs an edit of the table: the document changes, the window shows it.
    void applyEdit(const std::function<void()>& edit);

    CatalogDocument document_{CatalogKind::Advantages};
    CatalogRecordsModel* model_;
    CellDelegate* delegate_;
    FileSystem* fs_;
    std::vector<std::string> skillNames_; // of the skill catalog, for the weapons' skills
};

} // namespace folio
