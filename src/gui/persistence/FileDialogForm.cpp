#include "gui/persistence/FileDialogForm.h"

#include "core/persistence/CharacterDocument.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/ErrorReport.h"
#include "gui/persistence/RecentCharacters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace folio {

namespace {

namespace fs = std::filesystem;

constexpr int kPathRole = Qt::UserRole;       // the entry's path or name, file-system bytes
constexpr int kFilledRole = Qt::UserRole + 1; // the tree entry's subdirectories have been read

QString maskText()
{
    return QString::fromLatin1(kCharacterFileMask.data(), static_cast<qsizetype>(kCharacterFileMask.size()));
}

QString display(const QByteArray& bytes)
{
    return QFile::decodeName(bytes);
}

bool isDirectory(const QByteArray& path)
{
    std::error_code ec;
    return !path.isEmpty() && fs::is_directory(fs::path(path.toStdString()), ec);
}

QByteArray withoutTrailingSlash(QByteArray path)
{
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// Whether `dir` is `root` or lies below it.
bool isWithin(const QByteArray& dir, const QByteArray& root)
{
    if (root == "/")
        return dir.startsWith('/');
    return dir == root || (dir.startsWith(root) && dir.size() > root.size() && dir[root.size()] == '/');
}

QByteArray joinPath(const QByteArray& dir, const QByteArray& name)
{
    return dir.endsWith('/') ? dir + name : dir + '/' + name;
}

QByteArray userName()
{
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name)
        return QByteArray(pw->pw_name);
    return qgetenv("USER");
}

// The roots a user can reach on this system: "/", the home folder, the folders where removable
// media are mounted, and every volume mounted below them. In this order, without repeats.
std::vector<QByteArray> driveRoots()
{
    std::vector<QByteArray> roots;
    auto add = [&roots](const QByteArray& path) {
        const QByteArray root = withoutTrailingSlash(path);
        if (isDirectory(root) && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    };
    add("/");
    add(QFile::encodeName(QDir::homePath()));
    const QByteArray user = userName();
    const QByteArray mediaFolders[] = {user.isEmpty() ? QByteArray() : "/media/" + user,
                                       user.isEmpty() ? QByteArray() : "/run/media/" + user, "/mnt"};
    for (const QByteArray& folder : mediaFolders)
        add(folder);
    std::vector<QByteArray> mounted;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QByteArray root = QFile::encodeName(volume.rootPath());
        if (volume.isValid() &&
            (isWithin(root, "/media") || isWithin(root, "/run/media") || isWithin(root, "/mnt")))
            mounted.push_back(root);
    }
    std::sort(mounted.begin(), mounted.end());
    for (const QByteArray& root : mounted)
        add(root);
    return roots;
}

// The directory last entered on each root in this run: choosing a root again returns there.
std::map<QByteArray, QByteArray>& lastDirectoryOnDrive()
{
    static std::map<QByteArray, QByteArray> last;
    return last;
}

// The names of the subdirectories of `dir` that the tree shows (hidden ones left out), sorted
// ignoring letter case.
std::vector<QByteArray> subdirectories(const QByteArray& dir)
{
    std::vector<QByteArray> names;
    std::error_code ec;
    fs::directory_iterator it(fs::path(dir.toStdString()), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!name.empty() && name[0] != '.' && it->is_directory(typeError)) // follows symbolic links
            names.emplace_back(name.data(), static_cast<qsizetype>(name.size()));
    }
    std::sort(names.begin(), names.end(), [](const QByteArray& a, const QByteArray& b) {
        const int c = display(a).compare(display(b), Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool isProgramWindow(const QWindow* window)
{
    if (!window)
        return false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->windowHandle() == window)
            return qobject_cast<FormBase*>(w) != nullptr;
    }
    return false;
}

} // namespace

FileDialogForm::FileDialogForm(CharacterDocument& document, const WindowRoles& roles)
    : FormBase(document.sheet(), roles), document_(document)
{
}

void FileDialogForm::useControls(QComboBox* drives, QTreeWidget* directories, QListWidget* files,
                                 QLineEdit* name, QListWidget* recent, QPushButton* action,
                                 QPushButton* cancel)
{
    DriveComboBox1 = drives;
    DirectoryListBox1 = directories;
    FileListBox1 = files;
    Edit1 = name;
    RecentListBox = recent;
    Button1 = action;
    Button2 = cancel;
    DirectoryListBox1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Edit1->setText(maskText());

    connect(DriveComboBox1, &QComboBox::activated, this, &FileDialogForm::DriveComboBox1Change);
    connect(DirectoryListBox1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { DirectoryListBox1Change(current); });
    connect(DirectoryListBox1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        // The path to the working directory opens one folder per level as it is read.
        if (!filling_)
            guarded(sheet(), [this, item] { fillChildren(item); });
    });
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, &FileDialogForm::FileListBox1Change);
    connect(RecentListBox, &QListWidget::itemSelectionChanged, this, &FileDialogForm::RecentListBoxChange);
    // A double click first selects the entry, so Edit1 names it.
    for (QListWidget* list : {FileListBox1, RecentListBox})
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this] { guarded(sheet(), [this] { fileChosen(); }); });
    connect(Edit1, &QLineEdit::returnPressed, this, &FileDialogForm::Button1Click);
    connect(Button1, &QPushButton::clicked, this, &FileDialogForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &FileDialogForm::Button2Click);

    // Going from this dialog to another window of the program and back counts as coming back.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
        if (window && window != windowHandle() && isProgramWindow(window))
            awayOutside_ = false;
    });
}

QByteArray FileDialogForm::pathOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kPathRole).toByteArray() : QByteArray();
}

std::string FileDialogForm::fileName() const
{
    if (!shownName_.isNull() && Edit1->text() == display(shownName_))
        return shownName_.toStdString();
    return QFile::encodeName(Edit1->text()).toStdString();
}

QByteArray FileDialogForm::startingName() const
{
    return QByteArray(kCharacterFileMask.data(), static_cast<qsizetype>(kCharacterFileMask.size()));
}

void FileDialogForm::showName(const QByteArray& bytes)
{
    shownName_ = bytes;
    Edit1->setText(display(bytes));
    // Selected whole (the mask too), so that what the player types replaces it.
    Edit1->selectAll();
}

void FileDialogForm::activate()
{
    if (awayOutside_) {
        // Back from an error box or another program: the dialog stays as the user left it.
        awayOutside_ = false;
        return;
    }
    readDrives();
    readDirectoryTree();
    readRecentList();
    readFileList();
    // The name is where the player types or confirms.
    Edit1->setFocus(Qt::ActiveWindowFocusReason);
}

void FileDialogForm::deactivate()
{
    awayOutside_ = isVisible() && !qobject_cast<FormBase*>(QApplication::activeWindow());
}

void FileDialogForm::hideEvent(QHideEvent* e)
{
    awayOutside_ = false;
    FormBase::hideEvent(e);
}

void FileDialogForm::readDrives()
{
    const std::vector<QByteArray> roots = driveRoots();
    const QByteArray cwd = QByteArray::fromStdString(workingDirectory());
    // The tree keeps its root while the working directory lies on it; otherwise the innermost
    // root that holds the working directory.
    if (std::find(roots.begin(), roots.end(), drive_) == roots.end() || !isWithin(cwd, drive_)) {
        drive_ = "/";
        for (const QByteArray& root : roots) {
            if (isWithin(cwd, root) && root.size() > drive_.size())
                drive_ = root;
        }
    }
    filling_ = true;
    DriveComboBox1->clear();
    for (const QByteArray& root : roots)
        DriveComboBox1->addItem(display(root), root);
    DriveComboBox1->setCurrentIndex(DriveComboBox1->findData(drive_));
    filling_ = false;
}

void FileDialogForm::fillChildren(QTreeWidgetItem* item)
{
    if (!item || item->data(0, kFilledRole).toBool())
        return;
    item->setData(0, kFilledRole, true);
    const QByteArray path = pathOf(item);
    const QIcon folder = style()->standardIcon(QStyle::SP_DirClosedIcon); // looked up once
    // A folder of the path to the working directory has its one child already.
    std::vector<QByteArray> shown;
    for (int i = 0; i < item->childCount(); ++i)
        shown.push_back(pathOf(item->child(i)));
    for (const QByteArray& name : subdirectories(path)) {
        if (std::find(shown.begin(), shown.end(), joinPath(path, name)) != shown.end())
            continue;
        auto* child = new QTreeWidgetItem(item, QStringList(display(name)));
        child->setData(0, kPathRole, joinPath(path, name));
        child->setIcon(0, folder);
        child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

QTreeWidgetItem* FileDialogForm::childNamed(QTreeWidgetItem* item, const QByteArray& name)
{
    const QByteArray path = joinPath(pathOf(item), name);
    for (int i = 0; i < item->childCount(); ++i) {
        if (pathOf(item->child(i)) == path)
            return item->child(i);
    }
    // A directory the tree leaves out (a hidden one) still shows when it is the working directory.
    auto* child = new QTreeWidgetItem(item, QStringList(display(name)));
    child->setData(0, kPathRole, path);
    child->setIcon(0, style()->standardIcon(QStyle::SP_DirClosedIcon));
    return child;
}

void FileDialogForm::readDirectoryTree()
{
    const QByteArray cwd = QByteArray::fromStdString(workingDirectory());
    filling_ = true;
    workingItem_ = nullptr;
    DirectoryListBox1->clear();
    auto* top = new QTreeWidgetItem(DirectoryListBox1, QStringList(display(drive_)));
    top->setData(0, kPathRole, drive_);
    top->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    QTreeWidgetItem* current = top;
    if (isWithin(cwd, drive_)) {
        // The path from the root down to the working directory, one folder per level: the
        // others beside it show when the player expands a folder of the path.
        const QList<QByteArray> parts = cwd.mid(drive_ == "/" ? 0 : drive_.size()).split('/');
        for (const QByteArray& part : parts) {
            if (part.isEmpty())
                continue;
            QTreeWidgetItem* next = childNamed(current, part);
            current->setExpanded(true);
            current = next;
        }
        fillChildren(current);
        current->setExpanded(true);
        DirectoryListBox1->setCurrentItem(current);
        markWorkingDirectory(current);
        DirectoryListBox1->scrollToItem(current, QAbstractItemView::PositionAtCenter);
        // Centring also centres the wide column, which cuts off the start of every name: scroll
        // back so that the working directory's name shows from its first letter, with one level
        // of the tree's lines before it.
        QScrollBar* across = DirectoryListBox1->horizontalScrollBar();
        across->setValue(across->value() + DirectoryListBox1->visualItemRect(current).left() -
                         DirectoryListBox1->indentation());
    } else {
        fillChildren(top);
        top->setExpanded(true);
    }
    filling_ = false;
}

void FileDialogForm::markWorkingDirectory(QTreeWidgetItem* item)
{
    // The working directory stands out in bold with an open folder, whatever is selected.
    auto mark = [this](QTreeWidgetItem* it, bool on) {
        QFont f = it->font(0);
        f.setBold(on);
        it->setFont(0, f);
        if (it->parent())
            it->setIcon(0, style()->standardIcon(on ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon));
    };
    if (workingItem_)
        mark(workingItem_, false);
    workingItem_ = item;
    if (workingItem_)
        mark(workingItem_, true);
}

void FileDialogForm::readFileList()
{
    filling_ = true;
    {
        const QSignalBlocker block(FileListBox1);
        FileListBox1->clear();
        for (const std::string& name : characterFileList(".")) {
            const QByteArray bytes = QByteArray::fromStdString(name);
            auto* item = new QListWidgetItem(display(bytes), FileListBox1);
            item->setData(kPathRole, bytes);
        }
    }
    filling_ = false;
    // Nothing is selected in a list just read.
    FileListBox1Change();
}

void FileDialogForm::readRecentList()
{
    const QSignalBlocker block(RecentListBox);
    RecentListBox->clear();
    for (const std::string& path : recentCharacters()) {
        const QByteArray bytes = QByteArray::fromStdString(path);
        auto* item = new QListWidgetItem(display(bytes), RecentListBox);
        item->setData(kPathRole, bytes);
        item->setToolTip(display(bytes));
    }
}

void FileDialogForm::enterDirectory(const QByteArray& dir)
{
    changeWorkingDirectory(dir.toStdString());
    lastDirectoryOnDrive()[drive_] = dir;
    readFileList();
}

void FileDialogForm::showWorkingDirectoryLater()
{
    // The control whose signal is running is refilled only once that signal has returned.
    QMetaObject::invokeMethod(
        this,
        [this] {
            guarded(sheet(), [this] {
                readDrives();
                readDirectoryTree();
                readFileList();
            });
        },
        Qt::QueuedConnection);
}

void FileDialogForm::DriveComboBox1Change(int index)
{
    if (filling_ || index < 0)
        return;
    const QByteArray root = DriveComboBox1->itemData(index).toByteArray();
    const bool entered = guarded(sheet(), [this, &root] {
        const auto last = lastDirectoryOnDrive().find(root);
        const QByteArray target =
            last != lastDirectoryOnDrive().end() && isWithin(last->second, root) && isDirectory(last->second)
                ? last->second
                : root;
        changeWorkingDirectory(target.toStdString());
        drive_ = root;
        lastDirectoryOnDrive()[drive_] = target;
        readDirectoryTree();
        readFileList();
    });
    if (!entered)
        showWorkingDirectoryLater();
}

void FileDialogForm::DirectoryListBox1Change(QTreeWidgetItem* item)
{
    if (filling_ || !item)
        return;
    const bool entered = guarded(sheet(), [this, item] {
        enterDirectory(pathOf(item));
        markWorkingDirectory(item);
        fillChildren(item);
        item->setExpanded(true);
    });
    if (!entered)
        showWorkingDirectoryLater();
}

void FileDialogForm::FileListBox1Change()
{
    if (filling_)
        return;
    guarded(sheet(), [this] {
        const QList<QListWidgetItem*> selected = FileListBox1->selectedItems();
        if (selected.isEmpty()) {
            showName(startingName());
        } else {
            const QSignalBlocker block(RecentListBox);
            RecentListBox->clearSelection();
            showName(selected.front()->data(kPathRole).toByteArray());
        }
        fileSelectionChanged();
    });
}

void FileDialogForm::RecentListBoxChange()
{
    guarded(sheet(), [this] {
        const QList<QListWidgetItem*> selected = RecentListBox->selectedItems();
        if (selected.isEmpty())
            return;
        {
            const QSignalBlocker block(FileListBox1);
            FileListBox1->clearSelection();
        }
        showName(selected.front()->data(kPathRole).toByteArray());
        fileSelectionChanged();
    });
}

void FileDialogForm::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

} // namespace folio
