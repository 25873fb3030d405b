#pragma once
// The window that the Save As and Load dialogs share: a drive list, the directory tree of the
// chosen drive, the list of character files of the working directory, the file-name edit and the
// list of recent characters, linked to each other, with the dialog's button and "Cancel" to the
// right. A click on a listed file or a recent character puts its name into the edit; a double
// click chooses it (fileChosen).
//
// The controls work on the process's working directory: choosing a drive or a directory makes it
// the working directory and re-reads the file list. File and directory names are the file
// system's own bytes; each list entry keeps its bytes, so a name that is not valid in the
// locale's encoding still reaches the file it names.
//
// Each dialog's form (SaveAsDialog.ui, LoadDialog.ui) lays the controls out; the dialog sets it up and hands
// them over with useControls.
#include "gui/base/FormBase.h"

#include <QByteArray>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace folio {

class CharacterDocument;

class FileDialogForm : public FormBase {
    Q_OBJECT
public:
    FileDialogForm(CharacterDocument& document, const WindowRoles& roles);

    QComboBox* DriveComboBox1 = nullptr;      // the file system roots a user can reach
    QTreeWidget* DirectoryListBox1 = nullptr; // the directory tree of the chosen root
    QListWidget* FileListBox1 = nullptr;      // the character files of the working directory
    QLineEdit* Edit1 = nullptr;               // the file name, initially startingName()
    QListWidget* RecentListBox = nullptr;     // the recent characters, by their whole path
    QPushButton* Button1 = nullptr;           // "Save" / "Load"
    QPushButton* Button2 = nullptr;           // "Cancel"

    // Every activation reads the drives, the directory tree, the file list and the recent
    // characters again; the lists then have no selection, so Edit1 shows startingName(). The
    // tree shows the path from the drive's root down to the working directory, one folder per
    // level, and the folders in the working directory; expanding a folder of the path shows the
    // others beside it. Coming back
    // from a window that is not one of the program's (an error box, another program) keeps the
    // dialog as it was, so a name typed before an error is still there.
    void activate() override;
    void deactivate() override;

    // The name in Edit1 as the file system's bytes: the own bytes of the name the dialog put
    // there (a listed file, a recent character, the starting name) while Edit1 shows it,
    // otherwise the text in the locale's encoding. Unchanged otherwise: no
    // extension is added, a relative name stays relative to the working directory.
    std::string fileName() const;

    // The path a drive entry or directory entry stands for (file-system bytes).
    static QByteArray pathOf(const QTreeWidgetItem* item);

public slots:
    // The user chose the drive at `index`: the directory last visited on it in this run (or its
    // root) becomes the working directory.
    void DriveComboBox1Change(int index);
    // The user chose a directory in the tree: it becomes the working directory.
    void DirectoryListBox1Change(QTreeWidgetItem* item);
    // The file list's selection changed: the selected file's name into Edit1 with its whole text
    // selected, or startingName() when nothing is selected.
    void FileListBox1Change();
    // A recent character was chosen in one click: its whole path into Edit1, selected.
    void RecentListBoxChange();
    virtual void Button1Click() = 0;
    void Button2Click(); // "Cancel": hides the dialog

protected:
    // The controls of the dialog's form, in the order of the members above.
    template <class Form>
    void useControls(const Form& form)
    {
        useControls(form.DriveComboBox1, form.DirectoryListBox1, form.FileListBox1, form.Edit1,
                    form.RecentListBox, form.Button1, form.Button2);
    }

    CharacterDocument& document() const noexcept { return document_; }
    // Runs after a list's selection changed and Edit1 followed it.
    virtual void fileSelectionChanged() {}
    // What Edit1 shows while nothing is chosen, as the file system's bytes: the mask "*.KSF".
    virtual QByteArray startingName() const;
    // A listed file or a recent character was double-clicked; Edit1 names it.
    virtual void fileChosen() = 0;

    void hideEvent(QHideEvent* e) override;

private:
    void useControls(QComboBox* drives, QTreeWidget* directories, QListWidget* files, QLineEdit* name,
                     QListWidget* recent, QPushButton* action, QPushButton* cancel);
    void readDrives();
    void readDirectoryTree();
    void readFileList();
    void readRecentList();
    // Edit1 shows `bytes`, with the whole name selected.
    void showName(const QByteArray& bytes);
    // Makes `dir` the working directory and shows it: tree and file list.
    void enterDirectory(const QByteArray& dir);
    // After a drive or directory could not be entered: shows the working directory as it is.
    void showWorkingDirectoryLater();
    void fillChildren(QTreeWidgetItem* item);
    QTreeWidgetItem* childNamed(QTreeWidgetItem* item, const QByteArray& name);
    void markWorkingDirectory(QTreeWidgetItem* item);

    CharacterDocument& document_;
    QByteArray drive_;                       // the root the tree shows
    QTreeWidgetItem* workingItem_ = nullptr; // the tree entry of the working directory
    QByteArray shownName_;                   // the bytes of the name the dialog put into Edit1
    bool filling_ = false;     // the controls are being filled: their change signals are no choice
    bool awayOutside_ = false; // the active window went to a window that is not the program's
};

} // namespace folio
