/*
 * Edits one catalog at a time as a table of records, with undo, search and findings that follow
 * the typing. The table model reads straight from document_ and sends each cell edit back to
 * applyEdit, which changes the document, updates the table, checks again and selects the changed
 * rows. The cell delegate refuses text that Windows-1252 cannot hold and reports typing, which is
 * checked on a copy of the document. openCatalog and startNewFileIn replace the document without
 * asking, so their callers here go through mayLeaveEdits first; showDocument then brings title,
 * table and findings back in line with it.
 */
#include "gui/catalog/CatalogEditorWindow.h"

#include "core/base/Errors.h"
#include "core/base/FileSystem.h"
#include "core/catalog/Availability.h"
#include "core/catalog/CatalogReader.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>

namespace folio {

namespace {

constexpr std::array<const char*, 4> kClassNames = {"Mental", "Social", "Physical", "Athletic"};

QString fileText(const std::string& path)
{
    // Paths are decoded the way Qt decodes file names, not as Windows-1252 like the texts inside a
    // catalog.
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// The fixed set of values of a field, for the value helper: the availability codes, the classes.
QStringList fixedValues(CatalogKind kind, int field)
{
    // A list left empty means free text: createEditor then makes the ordinary line editor instead
    // of a list box.
    QStringList values;
    if ((kind == CatalogKind::Gear && field == GearCatalogColumn::Availability) ||
        (kind == CatalogKind::Weapons && field == WeaponColumn::Availability)) {
        for (std::string_view code : kAvailabilityCodes)
            values << fromCp1252(code);
    } else if (kind == CatalogKind::Skills && field == SkillCatalogColumn::Class) {
        for (const char* name : kClassNames)
            values << QString::fromLatin1(name);
    }
    return values;
}

} // namespace

// The records of the document, a row each, a column per field; the findings mark their cells.
class CatalogRecordsModel : public QAbstractTableModel {
public:
    using Edit = std::function<void(int record, int field, std::string value)>;

    CatalogRecordsModel(const CatalogDocument& document, Edit edit, QObject* parent)
        : QAbstractTableModel(parent), document_(document), edit_(std::move(edit))
    {
    }

    void refresh()
    {
        // A full reset, since the number of rows, and with another catalog the columns, may have
        // changed. It also drops the view's selection and current cell, which is why applyEdit
        // notes the column beforehand and selects again afterwards.
        beginResetModel();
        endResetModel();
    }

    void setFindings(const std::vector<CatalogFinding>& findings)
    {
        // The marks are built anew each time, so a finding that is gone leaves no colour behind.
        marks_.clear();
        for (const CatalogFinding& f : findings) {
            // Without a line there is no cell or record to mark.
            if (f.line <= 0)
                continue;
            const auto [record, field] = CatalogDocument::placeOfLine(document_.kind(), f.line);
            // Any negative field becomes -1, the key under which headerData looks for marks of the
            // whole record. Findings on the same place share one mark: a warning followed by an
            // error gives a tip of two lines and the error colour.
            Mark& mark = marks_[{record, std::max(field, -1)}];
            mark.error = mark.error || f.severity == FindingSeverity::Error;
            mark.tip += (mark.tip.isEmpty() ? QString() : QStringLiteral("\n")) +
                        (f.severity == FindingSeverity::Error ? tr("Error: ") : tr("Warning: ")) +
                        fromCp1252(f.message);
        }
        // An empty table has no valid first or last cell to announce.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                             {Qt::BackgroundRole, Qt::ToolTipRole});
        // Marks of whole records show in the row header, which dataChanged does not repaint.
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a cell, and cells of a flat table have no rows below them.
        return parent.isValid() ? 0 : document_.recordCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : catalogDescriptor(document_.kind()).linesPerRecord;
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: return fromCp1252(document_.field(index.row(), index.column()));
        case Qt::BackgroundRole:
            if (const Mark* mark = markAt(index.row(), index.column()))
                return mark->error ? QColor(230, 40, 40, 90) : QColor(240, 190, 0, 90);
            return {};
        case Qt::ToolTipRole:
            if (const Mark* mark = markAt(index.row(), index.column()))
                return mark->tip;
            return {};
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return QString::fromLatin1(CatalogDocument::fieldTitle(document_.kind(), section));
        // Records count from 1 in the header but from 0 in the document.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return QString::number(section + 1);
        if (orientation == Qt::Vertical && role == Qt::ToolTipRole)
            if (const Mark* mark = markAt(section, -1))
                return mark->tip;
        if (orientation == Qt::Vertical && role == Qt::ForegroundRole)
            if (const Mark* mark = markAt(section, -1))
                return mark->error ? QColor(200, 30, 30) : QColor(180, 130, 0);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        // The callback ends in applyEdit, which tells the view about the change itself, so
        // dataChanged is not emitted here.
        edit_(index.row(), index.column(), toCp1252(value.toString()));
        return true;
    }

private:
    struct Mark {
        bool error = false;
        QString tip;
    };
    // Gives nullptr where no finding lies. The pointer is good only until the next setFindings
    // clears the map.
    const Mark* markAt(int record, int field) const
    {
        const auto it = marks_.find({record, field});
        return it == marks_.end() ? nullptr : &it->second;
    }

    // A reference, not a copy: a new document assigned to the window's member shows through at
    // once, but the view learns of it only by refresh().
    const CatalogDocument& document_;
    Edit edit_;
    std::map<std::pair<int, int>, Mark> marks_; // by record and field (-1: the record as a whole)
};

// The cell editors: a text box, or for a field of a fixed set an editable list of its values. A
// text with a character the file cannot hold is refused with a message, and the cell is edited
// again with what was typed.
class CellDelegate : public QStyledItemDelegate {
public:
    // `typed` hears each change of a cell editor's text, as it is typed.
    using Typed = std::function<void(const QModelIndex& index, const QString& text)>;

    CellDelegate(QAbstractItemView* view, const CatalogDocument& document, Typed typed)
        : QStyledItemDelegate(view), view_(view), document_(document), typed_(std::move(typed))
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        // Persistent, because the lambda outlives this call. A model reset makes it invalid, and
        // its row of -1 is then turned away by showFindingsWhileTyping.
        const QPersistentModelIndex at(index);
        const auto typed = [this, at](const QString& text) { typed_(at, text); };
        const QStringList values = fixedValues(document_.kind(), index.column());
        if (values.isEmpty()) {
            QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
            // textEdited fires for the player's typing but not for setText, so filling the editor
            // in setEditorData is not reported as typing.
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                connect(line, &QLineEdit::textEdited, line, typed);
            return editor;
        }
        auto* box = new QComboBox(parent);
        box->setEditable(true);
        // A text that is not in the list goes into the cell only; Enter does not add it to the
        // box.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(values);
        // Connected after addItems, which puts the first value into the box and would otherwise be
        // reported as typed.
        connect(box, &QComboBox::editTextChanged, box, typed);
        return box;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Once: the marks the findings put on the table change as the player types, and must not
        // put the cell's old value back into the editor.
        if (editor->property(kFilled).toBool())
            return;
        editor->setProperty(kFilled, true);
        // A cell opened again after a refusal starts from the refused text, any other from its
        // stored value. The refused text is dropped either way, so it cannot turn up in a later
        // edit.
        const QString text =
            pending_ && pendingAt_ == index ? *pending_ : index.data(Qt::EditRole).toString();
        pending_.reset();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setEditText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor))
            text = box->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        const QString outside = firstOutsideCp1252(text);
        if (outside.isEmpty()) {
            // This runs the whole of applyEdit, with its check and its new selection, before it
            // returns.
            model->setData(index, text, Qt::EditRole);
            return;
        }
        const std::string file = toCp1252(QFileInfo(fileText(document_.path())).fileName());
        // The character is named by its code point in at least four hex digits: a Greek capital
        // omega is 937, so "3a9" becomes "3A9" and then "03A9".
        reportError(
            "The character U+" +
            toCp1252(QString::number(outside.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0')) +
            " cannot be written into " + file +
            ": a catalog file holds only the characters of Windows-1252. The cell keeps its "
            "value; what you typed is still in it, to change.");
        // The model is not touched on this path; the text waits here until setEditorData puts it
        // into the reopened editor.
        pending_ = text;
        pendingAt_ = QPersistentModelIndex(index);
        // Put off to the next turn of the event loop, because the view is still finishing with the
        // current editor while this runs. The guarded pointer and the persistent index cover a
        // table or a cell that is gone by then.
        QTimer::singleShot(0, view_, [view = QPointer<QAbstractItemView>(view_), at = pendingAt_] {
            if (view && at.isValid()) {
                view->setCurrentIndex(at);
                view->edit(at);
            }
        });
    }

    // Whether the last Enter was one that handed a cell's text in (and is then passed on to the
    // table, which must not start editing again); asking clears it.
    bool takeEnterThatCommitted() { return std::exchange(enterCommitted_, false); }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Every key pressed in an editor sets this anew, so it is true only when Enter was the
            // last one.
            enterCommitted_ = key == Qt::Key_Return || key == Qt::Key_Enter;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    // Also the parent of this delegate, which therefore does not outlive it.
    QAbstractItemView* view_;
    const CatalogDocument& document_;
    static constexpr char kFilled[] = "filledFromCell";
    Typed typed_;
    bool enterCommitted_ = false;
    // Mutable because Qt declares setModelData and setEditorData const, and this text has to pass
    // from one to the other.
    mutable std::optional<QString> pending_; // typed, refused, offered again
    mutable QPersistentModelIndex pendingAt_;
};

CatalogEditorWindow::CatalogEditorWindow(Sheet& s, const WindowRoles& roles)
    : FormBase(s, roles), fs_(&systemFileSystem())
{
    setupUi(this);
    model_ = new CatalogRecordsModel(
        document_,
        [this](int record, int field, std::string value) {
            // A cell edit takes the same way as the button commands, so it is checked, shown and
            // selected like them.
            applyEdit([&] { document_.setField(record, field, std::move(value)); });
        },
        this);
    Records->setModel(model_);
    delegate_ = new CellDelegate(Records, document_, [this](const QModelIndex& index, const QString& text) {
        guarded(sheet(), [&] { showFindingsWhileTyping(index.row(), index.column(), text); });
    });
    // The view does not take ownership by this call; the delegate goes with Records because it was
    // made as its child.
    Records->setItemDelegate(delegate_);
    // An edit let go (Escape): the findings of the table as it stands again.
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this,
            [this] { guarded(sheet(), [this] { showFindings(); }); });
    Records->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    Records->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Records->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both widgets pass their key presses to eventFilter first, which gives Enter its own meaning
    // in each.
    Records->installEventFilter(this);
    FindEdit->installEventFilter(this);

    // The position in the box is cast to a CatalogKind below, so the descriptors must stand in the
    // order of the enum's values.
    for (const CatalogDescriptor& d : kCatalogDescriptors)
        CatalogChoice->addItem(QString::fromLatin1(d.fileName));
    connect(CatalogChoice, &QComboBox::activated, this, [this](int index) {
        guarded(sheet(), [this, index] {
            const auto kind = static_cast<CatalogKind>(index);
            if (kind != document_.kind() && mayLeaveEdits())
                openCatalog(kind);
            // Puts the box back on the catalog in the editor when the player chose to keep the
            // edits.
            const QSignalBlocker block(CatalogChoice);
            CatalogChoice->setCurrentIndex(static_cast<int>(document_.kind()));
        });
    });
    const auto button = [this](QPushButton* b, const std::function<void()>& command) {
        // The command is captured by copy, since the parameter is gone by the time the button is
        // clicked.
        connect(b, &QPushButton::clicked, this, [this, command] { guarded(sheet(), command); });
    };
    button(NewRecordButton, [this] {
        const std::vector<int> rows = selectedRecords();
        // Goes in below the last selected record, or at the end when there is none: with rows 2
        // and 4 selected the new record becomes row 5.
        const int at = rows.empty() ? document_.recordCount() : rows.back() + 1;
        applyEdit([&] { document_.insertRecord(at, document_.emptyRecord()); });
        // applyEdit keeps the column the player was in; a new record is filled from its first
        // field, so the selection is moved there before the editor opens.
        selectRecords({at}, 0);
        Records->edit(model_->index(at, 0));
    });
    button(CopyRecordButton, [this] {
        const std::vector<int> rows = selectedRecords();
        if (rows.empty())
            return;
        // Of several selected records only the last is copied, to the place right below it: with
        // rows 2 and 4 selected, row 4 is copied to row 5.
        const int at = rows.back() + 1;
        applyEdit(
            [&] { document_.insertRecord(at, document_.records()[static_cast<std::size_t>(rows.back())]); });
    });
    button(RemoveButton, [this] {
        const std::vector<int> rows = selectedRecords();
        if (rows.empty())
            return;
        applyEdit([&] { document_.removeRecords(rows); });
        // Selects the record that moved up into the first removed place, or the last one left:
        // removing rows 8 and 9 of 10 leaves 8 records, and min(8, 7) selects row 7. An emptied
        // table gives -1, which selectRecords ignores.
        selectRecords({std::min(rows.front(), document_.recordCount() - 1)}, 0);
    });
    button(UpButton, [this] { moveSelection(-1); });
    button(DownButton, [this] { moveSelection(+1); });
    button(NewFileButton, [this] { startNewFile(); });
    button(SaveButton, [this] { save(); });
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    const auto shortcut = [this](const QKeySequence& keys, const std::function<void()>& command) {
        auto* s = new QShortcut(keys, this);
        connect(s, &QShortcut::activated, this, [this, command] { guarded(sheet(), command); });
    };
    shortcut(QKeySequence::Undo, [this] {
        if (document_.canUndo())
            applyEdit([this] { document_.undo(); });
    });
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::Redo), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        shortcut(keys, [this] {
            if (document_.canRedo())
                applyEdit([this] { document_.redo(); });
        });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { moveSelection(-1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { moveSelection(+1); });
    shortcut(QKeySequence::Find, [this] { FindEdit->setFocus(Qt::ShortcutFocusReason); });
}

CatalogEditorWindow::~CatalogEditorWindow()
{
    // The table, its cell editors and their delegate go while the document they show is still
    // there (the window's children go only after its members).
    delete Records;
}

bool CatalogEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Enter finds in the find box and edits the current cell in the table, rather than pressing
    // the window's main button.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with Ctrl, Shift or Alt is not taken here. The keypad modifier is masked out
        // because the keypad's own Enter carries it.
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           !(key->modifiers() & ~Qt::KeypadModifier);
        if (enter && watched == FindEdit) {
            guarded(sheet(), [this] { findNext(); });
            return true;
        }
        // The Enter that handed a cell's text in comes on to the table as well: it ends there.
        if (enter && watched == Records) {
            // The delegate is asked first, so its mark is cleared even when there is no current
            // cell.
            if (!delegate_->takeEnterThatCommitted() && Records->currentIndex().isValid())
                Records->edit(Records->currentIndex());
            return true;
        }
    }
    return FormBase::eventFilter(watched, event);
}

void CatalogEditorWindow::edit(CatalogKind kind)
{
    guarded(sheet(), [this, kind] {
        // The same catalog without edits is read again: the file may have changed meanwhile.
        if (kind != document_.kind() || document_.path().empty() || !document_.isModified()) {
            // A document without edits passes without a question. A player who stays with the
            // edits also leaves here, and the window is not brought forward.
            if (!mayLeaveEdits())
                return;
            openCatalog(kind);
        }
        showFocused();
    });
}

// Replaces the document without asking about unsaved edits; that is up to the caller.
void CatalogEditorWindow::openCatalog(CatalogKind kind)
{
    const CatalogDescriptor& catalog = catalogDescriptor(kind);
    const CatalogLocation location = locateCatalogFile(catalog.fileName);
    // The skill names serve the check of the weapons only. When the skills file is not found or
    // cannot be read they stay empty, and showFindingsOf then checks without them.
    skillNames_.clear();
    if (kind == CatalogKind::Weapons) {
        const CatalogLocation skills = locateCatalogFile(catalogDescriptor(CatalogKind::Skills).fileName);
        if (!skills.path.empty()) {
            const FileSystem::ReadResult read = fs_->readFileKeepingPart(skills.path, kMaxCatalogBytes);
            if (read.error == 0)
                skillNames_ = catalogNames(CatalogKind::Skills, read.bytes);
        }
    }
    document_ = CatalogDocument(kind);
    // Runs on every way out, also when opening the file throws, so the window shows what document_
    // holds by then.
    const auto show = qScopeGuard([this] { showDocument(); });
    if (location.path.empty()) {
        // Found nowhere: a new file where the program looks first.
        const std::string folder =
            catalogFolder().empty() ? QDir::currentPath().toStdString() : catalogFolder();
        document_.startNew(folder + "/" + catalog.fileName);
    } else {
        // Made absolute, so a later change of the current folder does not change where the file is
        // saved.
        document_.openFile(*fs_, QFileInfo(fileText(location.path)).absoluteFilePath().toStdString());
    }
}

void CatalogEditorWindow::applyEdit(const std::function<void()>& edit)
{
    // Read before the edit, as a refresh loses the current cell. Without a current cell the column
    // is -1 and is raised to 0.
    const int column = std::max(Records->currentIndex().column(), 0);
    const int count = document_.recordCount();
    edit();
    // The same rows (a field set, rows moved): their cells changed; otherwise the table anew. A
    // cell's editor that handed in its text stays until the view lets it go.
    if (document_.recordCount() == count && count > 0)
        emit model_->dataChanged(model_->index(0, 0), model_->index(count - 1, model_->columnCount() - 1));
    else
        model_->refresh();
    showFindings();
    setWindowModified(document_.isModified());
    // What the edit, undo or redo changed stands selected.
    selectRecords(document_.changedRows(), column);
}

void CatalogEditorWindow::showDocument()
{
    model_->refresh();
    {
        const QSignalBlocker block(CatalogChoice);
        CatalogChoice->setCurrentIndex(static_cast<int>(document_.kind()));
    }
    const QFileInfo file(fileText(document_.path()));
    const QString where = file.exists()
                              ? QDir::toNativeSeparators(file.absolutePath())
                              : tr("new file in %1").arg(QDir::toNativeSeparators(file.absolutePath()));
    // Qt shows its mark for unsaved changes in place of [*] while the window is set as modified.
    setWindowTitle(QStringLiteral("%1 (%2)[*] - Catalog Editor").arg(file.fileName(), where));
    setWindowModified(document_.isModified());
    // Each column as wide as its values, up to the widest value a table column widens for (and the
    // pixel a text of just that width rounds up to).
    Records->resizeColumnsToContents();
    // The text width plus the margins on both sides. With a limit of 40 characters, an average
    // width of 7 pixels and a frame margin of 2, this gives 281 + 6 + 1 = 288 pixels.
    const int widest =
        kLongValueCharacters * Records->fontMetrics().averageCharWidth() + 1 +
        2 * (Records->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Records) + 1) + 1;
    // This only narrows: a column below the limit keeps the width fitted to its values.
    for (int c = 0; c < model_->columnCount(); ++c)
        Records->setColumnWidth(c, std::min(Records->columnWidth(c), widest));
    showFindings();
}

void CatalogEditorWindow::showFindings()
{
    showFindingsOf(document_);
}

void CatalogEditorWindow::showFindingsWhileTyping(int record, int field, const QString& text)
{
    // Text the file cannot hold is not checked, and the findings shown before stay; setModelData
    // refuses it when it is handed in. The row test turns away an editor whose cell no longer
    // exists.
    if (!firstOutsideCp1252(text).isEmpty() || record < 0 || record >= document_.recordCount())
        return;
    // The typed text goes into a copy, so document_ and its undo steps stay as they are until the
    // cell is handed in.
    CatalogDocument typed = document_;
    typed.setField(record, field, toCp1252(text));
    showFindingsOf(typed);
}

void CatalogEditorWindow::showFindingsOf(const CatalogDocument& document)
{
    // Names that could not be read are passed as nullptr rather than as an empty set, so the check
    // is told there is nothing to compare with.
    const bool skills = document.kind() == CatalogKind::Weapons && !skillNames_.empty();
    const std::vector<CatalogFinding> findings = document.findings(skills ? &skillNames_ : nullptr);
    model_->setFindings(findings);
    Findings->setText(findings.empty() ? tr("The catalog check finds nothing in this catalog.")
                                       : fromCp1252(findingsSummary(findings)));
    Findings->setToolTip(Findings->text());
}

std::vector<int> CatalogEditorWindow::selectedRecords() const
{
    // A set, because a selected row yields an index for each of its cells. It also puts the rows
    // in ascending order, which the callers need when they take front() and back() as the first
    // and last record.
    std::set<int> rows;
    for (const QModelIndex& index : Records->selectionModel()->selectedIndexes())
        rows.insert(index.row());
    // With nothing selected, the record of the current cell counts as the selection.
    if (rows.empty() && Records->currentIndex().isValid())
        rows.insert(Records->currentIndex().row());
    return {rows.begin(), rows.end()};
}

void CatalogEditorWindow::selectRecords(const std::vector<int>& records, int column)
{
    QItemSelection selection;
    for (int r : records)
        if (r >= 0 && r < model_->rowCount())
            selection.select(model_->index(r, 0), model_->index(r, model_->columnCount() - 1));
    // With no row inside the table, the selection there is stays as it was.
    if (selection.isEmpty())
        return;
    // The current cell is set with NoUpdate, so that this step leaves the selection alone; the
    // next call then replaces it with all the rows at once.
    Records->selectionModel()->setCurrentIndex(model_->index(records.front(), column),
                                               QItemSelectionModel::NoUpdate);
    Records->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    Records->scrollTo(model_->index(records.front(), column));
}

void CatalogEditorWindow::moveSelection(int by)
{
    const std::vector<int> rows = selectedRecords();
    // The records move together or not at all: with rows 0 and 3 selected, a move up stops because
    // 0 - 1 is below 0; in a table of 5, rows 2 and 4 cannot move down because 4 + 1 reaches the
    // count.
    if (rows.empty() || rows.front() + by < 0 || rows.back() + by >= document_.recordCount())
        return;
    applyEdit([&] { document_.moveRecords(rows, by); });
}

void CatalogEditorWindow::findNext()
{
    const QString wanted = FindEdit->text();
    const int count = document_.recordCount();
    if (wanted.isEmpty() || count == 0)
        return;
    // The search starts below the current record and wraps round, so repeated Enter steps from
    // match to match. With 5 records and row 3 current it looks at rows 4, 0, 1, 2 and then 3
    // itself.
    const int from = Records->currentIndex().isValid() ? Records->currentIndex().row() + 1 : 0;
    for (int i = 0; i < count; ++i) {
        const int r = (from + i) % count;
        if (fromCp1252(document_.field(r, kCatalogNameColumn)).contains(wanted, Qt::CaseInsensitive)) {
            selectRecords({r}, 0);
            return;
        }
    }
    // Borrows the findings line; the next check writes its summary over this.
    Findings->setText(tr("No name holds \"%1\".").arg(wanted));
}

void CatalogEditorWindow::startNewFile()
{
    if (!mayLeaveEdits())
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        this,
        tr("Folder of the new %1").arg(QString::fromLatin1(catalogDescriptor(document_.kind()).fileName)),
        QFileInfo(fileText(document_.path())).absolutePath());
    // An empty folder means the dialog was cancelled.
    if (!folder.isEmpty())
        startNewFileIn(folder);
}

void CatalogEditorWindow::startNewFileIn(const QString& folder)
{
    // The new file is of the same catalog as the one shown; only the folder is chosen.
    const CatalogKind kind = document_.kind();
    const std::string path =
        QDir(folder).absoluteFilePath(QString::fromLatin1(catalogDescriptor(kind).fileName)).toStdString();
    document_ = CatalogDocument(kind);
    const auto show = qScopeGuard([this] { showDocument(); });
    // A folder that holds one already: that one is opened, nothing is overwritten.
    if (QFileInfo::exists(fileText(path)))
        document_.openFile(*fs_, path);
    else
        document_.startNew(path);
}

bool CatalogEditorWindow::save()
{
    // False when the save failed. mayLeaveEdits passes this on, so a failed save also stops a
    // change of catalog.
    const bool saved = guarded(sheet(), [this] { document_.save(*fs_); });
    // Also after a success: a file saved for the first time now exists, and the title stops
    // calling it new.
    showDocument();
    return saved;
}

bool CatalogEditorWindow::mayLeaveEdits()
{
    if (!document_.isModified())
        return true;
    // Any answer but Save and Discard means staying with the edits.
    switch (ask(Question::UnsavedCatalog, document_.path())) {
    case Answer::Save: return save();
    case Answer::Discard: {
        // What was typed is let go: the file as it stands on disk is what the editor shows next.
        const CatalogKind kind = document_.kind();
        document_ = CatalogDocument(kind);
        // The model reads document_ directly, so the view must be told that the old rows are gone.
        model_->refresh();
        return true;
    }
    default: return false;
    }
}

void CatalogEditorWindow::closeEvent(QCloseEvent* event)
{
    // A save that failed keeps the window, and the edits, open.
    bool leave = false;
    // An error inside the question leaves this false, so the window stays open then as well.
    guarded(sheet(), [this, &leave] { leave = mayLeaveEdits(); });
    if (leave)
        event->accept();
    else
        event->ignore();
}

} // namespace folio
