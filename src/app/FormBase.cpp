/*
 * Gives windows a common font and title setup, two ways of appearing, and a route from Qt's
 * activation events to FormActivate and FormDeactivate, both run through guarded with the shared
 * sheet.
 */
#include "app/FormBase.h"

#include "app/ErrorReport.h"
#include "app/Windows.h"

#include <QEvent>

namespace folio {

FormBase::FormBase(Windows& windows, const char* objectName, const QString& caption)
    : QWidget(nullptr, Qt::Window), windows_(windows)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    // The windows are laid out for an 8-point sans serif face.
    QFont f = font();
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
}

Sheet& FormBase::sheet() const noexcept
{
    return windows_.sheet;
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
    // A window already on screen is left as it is, neither raised nor activated.
    if (isVisible())
        return;
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    // Cleared again at once, since the attribute would otherwise also keep a later plain show()
    // from activating the window.
    setAttribute(Qt::WA_ShowWithoutActivating, false);
}

bool FormBase::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        guarded(sheet(), [this] { FormActivate(); });
        break;
    case QEvent::WindowDeactivate:
        guarded(sheet(), [this] { FormDeactivate(); });
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

} // namespace folio
