#include "gui/base/FormBase.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/Settings.h"
#include "gui/base/WindowRoles.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPointer>
#include <QScreen>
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

// The face the forms are designed for, and which the package brings along.
constexpr const char* kFormFamily = "DejaVu Sans";
constexpr int kFormPointSize = 8;

} // namespace

FormBase::FormBase(Sheet& sheet, const WindowRoles& roles)
    : QWidget(nullptr, Qt::Window), sheet_(sheet), roles_(roles)
{
    // The windows are laid out for an 8-point sans serif face.
    QFont f = font();
    f.setFamilies({QString::fromLatin1(kFormFamily)});
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(kFormPointSize);
    setFont(f);
}

FormBase::~FormBase()
{
    if (isVisible())
        saveGeometryToSettings();
}

void FormBase::setVisible(bool visible)
{
    const bool first = visible && !isVisible() && !placed_;
    if (first) {
        arrange();
        placed_ = restoreSavedGeometry() || placeNearMainWindow();
        keepInside(availableArea());
    }
    QWidget::setVisible(visible);
    // Shown, the window has its own frame, which must fit too.
    if (first)
        fitWindowToScreen();
}

void FormBase::arrange()
{
    if (page_)
        return;
    page_ = new FormPage(this, followers_);
    followers_.clear();
    fitForm();
    resize(page_->windowSizeFor(page_->size(), availableArea().size())
               .expandedTo(minimumSize())
               .boundedTo(maximumSize()));
}

void FormBase::fitForm()
{
    page_->fit();
    fitWindowToScreen();
}

void FormBase::fitWindowToScreen()
{
    const QSize area = availableArea().size();
    if (page_->fixed()) {
        setFixedSize(page_->windowSizeFor(page_->size(), area));
    } else {
        setMinimumSize(page_->windowSizeFor(page_->minimum(), area));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (isVisible())
        keepInside(availableArea());
}

void FormBase::setFormSize(QSize size)
{
    if (!page_) {
        setFixedSize(size); // the page takes it when the window first shows
        return;
    }
    page_->setFormSize(size);
    fitForm();
}

QRect FormBase::availableArea() const
{
    // A window not shown yet stands on the main window's screen, in a frame like the main window's.
    const QWidget* main = roles_.window(WindowRole::Main);
    const QWidget* reference = isVisible() || !main || !main->isVisible() ? this : main;
    QScreen* screen = reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (reference->isVisible()) {
        const QRect frame = reference->frameGeometry();
        const QRect client = reference->geometry();
        area =
            area.marginsRemoved(QMargins(client.left() - frame.left(), client.top() - frame.top(),
                                         frame.right() - client.right(), frame.bottom() - client.bottom()));
    }
    return area;
}

void FormBase::keepInside(const QRect& area)
{
    // A remembered place on a screen that is gone counts as a place on this one.
    QRect r = geometry();
    r.setSize(r.size().boundedTo(area.size()).expandedTo(minimumSize()));
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height())));
    setGeometry(r);
}

bool FormBase::restoreSavedGeometry()
{
    const QByteArray saved = setting(geometryKey(this)).toByteArray();
    return !saved.isEmpty() && restoreGeometry(saved);
}

void FormBase::saveGeometryToSettings() const
{
    setSetting(geometryKey(this), saveGeometry());
}

bool FormBase::placeNearMainWindow()
{
    const QWidget* main = roles_.window(WindowRole::Main);
    if (!main || main == this || !main->isVisible())
        return false;
    // Centred over the main window (kept inside the screen by the caller).
    move(main->geometry().center() - QPoint(width() / 2, height() / 2));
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
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Another face or style: the form is fitted to it (after the controls took it).
        if (page_) {
            const bool handled = QWidget::event(e);
            fitForm();
            return handled;
        }
        break;
    default: break;
    }
    return QWidget::event(e);
}

void FormBase::follow(QWidget* control, Follow edges)
{
    followers_.emplace_back(control, edges);
}

void attachTable(QTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace folio
