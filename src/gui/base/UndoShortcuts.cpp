#include "gui/base/UndoShortcuts.h"

#include "core/sheet/Sheet.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/FormBase.h"
#include "gui/base/WindowRoles.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace folio {

namespace {

constexpr char kWithUndoKeys[] = "folioUndoKeys"; // the property of a window that has the keys
constexpr char kOwnTyping[] = "folioOwnTyping";   // its text boxes keep the keys for their typing

// A control the player types into.
bool isTextBox(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
            qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

const QList<QKeySequence>& undoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::Key_Z)};
    return keys;
}

const QList<QKeySequence>& redoKeys()
{
    static const QList<QKeySequence> keys{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                          QKeySequence(Qt::CTRL | Qt::Key_Y)};
    return keys;
}

// Keeps text fields from claiming the keys in the windows that have them: the shortcut override
// is not accepted, so the window's actions receive the keys.
class TextFieldsLeaveUndoKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->window()->property(kWithUndoKeys).toBool())
            return false;
        if (widget->window()->property(kOwnTyping).toBool() && isTextBox(widget))
            return false;
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        return undoKeys().contains(pressed) || redoKeys().contains(pressed);
    }
};

QAction* addAction(FormBase& form, const char* name, const QList<QKeySequence>& keys, bool (Sheet::*step)())
{
    auto* action = new QAction(&form);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    form.addAction(action);
    FormBase* f = &form;
    QObject::connect(action, &QAction::triggered, f, [f, step] {
        guarded(f->sheet(), [f, step] {
            // The main window shows what the step changed; from a dialog it comes forward.
            FormBase* main = f->roles().window(WindowRole::Main);
            if ((f->sheet().*step)() && main && main != f)
                main->showUnfocused();
        });
    });
    return action;
}

} // namespace

void addUndoShortcuts(FormBase& form, TextBoxes boxes)
{
    static TextFieldsLeaveUndoKeys* filter = nullptr;
    if (!filter) {
        filter = new TextFieldsLeaveUndoKeys(qApp);
        qApp->installEventFilter(filter);
    }
    if (form.property(kWithUndoKeys).toBool())
        return; // the window has its keys already
    form.setProperty(kWithUndoKeys, true);
    form.setProperty(kOwnTyping, boxes == TextBoxes::OwnTyping);
    addAction(form, "UndoAction", undoKeys(), &Sheet::undo);
    addAction(form, "RedoAction", redoKeys(), &Sheet::redo);
}

} // namespace folio
