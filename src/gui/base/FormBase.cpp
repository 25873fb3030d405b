#include "gui/base/FormBase.h"

#include "gui/base/ErrorReport.h"
#include "gui/Windows.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace folio {

namespace {

// The window that ran FormActivate last and is still shown. The activation of a form is a change
// of the active form: coming back to it from a window that is not a form (the error message box,
// another program) is none, so an activation that reports an error cannot run again when its
// message box closes.
QPointer<FormBase>& activeForm()
{
    static QPointer<FormBase> form;
    return form;
}

} // namespace

FormBase::FormBase(Windows& windows) : QWidget(nullptr, Qt::Window), windows_(windows)
{
    // The windows are laid out for an 8-point sans serif face.
    QFont f = font();
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
}

FormBase::FormBase(Windows& windows, const char* objectName, const QString& caption)
    : FormBase(windows)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
}

Sheet& FormBase::sheet() const noexcept
{
    return windows_.sheet;
}

Catalogs& FormBase::catalogs() const noexcept
{
    return windows_.catalogs;
}

void FormBase::showFocused()
{
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    show();
    raise();
    activateWindow();
}

void FormBase::showUnfocused()
{
    // A window that is up already may lie behind another one, the main window most often: it
    // comes to the front so that what it shows is seen, still without taking the focus.
    if (isVisible()) {
        raise();
        return;
    }
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

bool FormBase::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        if (activeForm() != this) {
            activeForm() = this;
            guarded(sheet(), [this] { FormActivate(); });
        }
        break;
    case QEvent::Hide:
        // Showing a hidden form again activates it anew.
        if (activeForm() == this)
            activeForm() = nullptr;
        break;
    case QEvent::WindowDeactivate:
        guarded(sheet(), [this] { FormDeactivate(); });
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void attachTable(QTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace folio
