#include "gui/base/FormBase.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/WindowRoles.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QSettings>
#include <QTableView>

#include <algorithm>

namespace folio {

namespace {

// The window that ran activate last and is still shown. The activation of a form is a change
// of the active form: coming back to it from a window that is not a form (the error message box,
// another program) is none, so an activation that reports an error cannot run again when its
// message box closes.
QPointer<FormBase>& activeForm()
{
    static QPointer<FormBase> form;
    return form;
}

// The settings key of a window's geometry.
QString geometryKey(const QWidget* window)
{
    return QStringLiteral("windows/") + window->objectName() + QStringLiteral("/geometry");
}

} // namespace

FormBase::FormBase(Sheet& sheet, const WindowRoles& roles)
    : QWidget(nullptr, Qt::Window), sheet_(sheet), roles_(roles)
{
    // The windows are laid out for an 8-point sans serif face.
    QFont f = font();
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(8);
    setFont(f);
}

FormBase::~FormBase()
{
    if (isVisible())
        saveGeometryToSettings();
}

void FormBase::setVisible(bool visible)
{
    if (visible && !isVisible() && !placed_)
        placed_ = restoreSavedGeometry() || placeNearMainWindow();
    QWidget::setVisible(visible);
}

bool FormBase::restoreSavedGeometry()
{
    const QByteArray saved = QSettings().value(geometryKey(this)).toByteArray();
    return !saved.isEmpty() && restoreGeometry(saved);
}

void FormBase::saveGeometryToSettings() const
{
    QSettings().setValue(geometryKey(this), saveGeometry());
}

bool FormBase::placeNearMainWindow()
{
    const QWidget* main = roles_.window(WindowRole::Main);
    if (!main || main == this || !main->isVisible())
        return false;
    // Centred over the main window, inside its screen.
    const QRect area = main->screen()->availableGeometry();
    const QSize own = frameGeometry().size();
    QPoint topLeft = main->frameGeometry().center() - QPoint(own.width() / 2, own.height() / 2);
    topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - own.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - own.height())));
    move(topLeft);
    return true;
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
            guarded(sheet(), [this] { activate(); });
        }
        break;
    case QEvent::Hide:
        // Showing a hidden form again activates it anew.
        if (activeForm() == this)
            activeForm() = nullptr;
        saveGeometryToSettings();
        break;
    case QEvent::WindowDeactivate: guarded(sheet(), [this] { deactivate(); }); break;
    default: break;
    }
    return QWidget::event(e);
}

void FormBase::follow(QWidget* control, Follow edges)
{
    followers_.push_back({control, QRect(), edges});
}

void FormBase::resizeEvent(QResizeEvent* e)
{
    const int growX = std::max(0, width() - minimumWidth());
    const int growY = std::max(0, height() - minimumHeight());
    for (Follower& f : followers_) {
        // Where the constructor left the control (the form's place, or a size fitted to its
        // text) is its place at the minimum size.
        if (!f.formGeometry.isValid())
            f.formGeometry = f.control->geometry();
        QRect r = f.formGeometry;
        r.setCoords(r.left() + growX * f.edges.left / 6, r.top() + growY * f.edges.top / 6,
                    r.right() + growX * f.edges.right / 6, r.bottom() + growY * f.edges.bottom / 6);
        f.control->setGeometry(r);
    }
    QWidget::resizeEvent(e);
}

void attachTable(QTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace folio
