#include "gui/base/Keyboard.h"

#include "gui/base/FormBase.h"
#include "gui/base/UndoShortcuts.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace folio {

namespace {

// Escape and Enter of one window other than the main window.
class DialogKeys : public QObject {
public:
    DialogKeys(FormBase* form, QPushButton* mainButton, QPushButton* closeButton)
        : QObject(form), form_(form), main_(mainButton), close_(closeButton)
    {
        form->installEventFilter(this);
    }

protected:
    // Keys the focused control did not take reach the window.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != form_ || event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (key->key() == Qt::Key_Escape) {
            if (close_)
                close_->click();
            else
                form_->hide();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QWidget* focus = form_->focusWidget();
            if (auto* button = qobject_cast<QAbstractButton*>(focus); button && button->isEnabled()) {
                button->click();
                return true;
            }
            if (main_ && main_->isVisible() && main_->isEnabled()) {
                main_->click();
                return true;
            }
        }
        return false;
    }

private:
    FormBase* form_;
    QPointer<QPushButton> main_;
    QPointer<QPushButton> close_;
};

QPushButton* buttonCaptioned(QWidget* form, std::initializer_list<const char*> captions)
{
    const auto buttons = form->findChildren<QPushButton*>();
    for (const char* caption : captions)
        for (QPushButton* b : buttons)
            if (b->text() == QLatin1String(caption))
                return b;
    return nullptr;
}

// The button Enter presses: the first of "Add", "Save", "Load", "Print", "OK" and "Close" (the
// message window's only button) that the window has.
QPushButton* mainButtonOf(QWidget* form)
{
    return buttonCaptioned(form, {"Add", "Save", "Load", "Print", "OK", "Close"});
}

} // namespace

void installKeyboard(std::span<FormBase* const> forms, const QList<QAction*>& characterKeys)
{
    for (std::size_t i = 1; i < forms.size(); ++i) {
        installDialogKeys(forms[i], mainButtonOf(forms[i]));
        addCharacterKeys(*forms[i], characterKeys);
    }
}

void addCharacterKeys(FormBase& form, const QList<QAction*>& characterKeys)
{
    // An action's window-wide keys work in every window it was added to.
    form.addActions(characterKeys);
    addUndoShortcuts(form);
}

void installDialogKeys(FormBase* form, QPushButton* mainButton)
{
    new DialogKeys(form, mainButton, buttonCaptioned(form, {"Close", "Cancel"}));
}

} // namespace folio
