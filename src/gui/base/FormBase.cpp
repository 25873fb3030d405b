#include "gui/base/FormBase.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/TextRoom.h"
#include "gui/base/WindowRoles.h"

#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <cmath>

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

// How often the form is stretched at most: the first round gives every text its room; a further
// one is needed only where a room depends on another (a word-wrapped label's height on its width).
constexpr int kFitRounds = 4;

// The controls the form places, with where their parent stands on the page: the children of the
// page and those of the groups and frames in it (not the parts of a composite control, such as a
// spin box's text field).
void collectPlaced(QWidget* parent, QPoint parentAt, std::vector<std::pair<QWidget*, QPoint>>& placed)
{
    if (parent->layout())
        return;
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            continue;
        placed.emplace_back(child, parentAt);
        const QMetaObject* type = child->metaObject();
        if (qobject_cast<QGroupBox*>(child) || type == &QFrame::staticMetaObject ||
            type == &QWidget::staticMetaObject)
            collectPlaced(child, parentAt + child->pos(), placed);
    }
}

bool isSet(QSize s)
{
    return s.width() > 0 || s.height() > 0;
}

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
    if (!formSizeSet_) {
        formSize_ = size();
        formMinimum_ = minimumSize();
        formMaximum_ = maximumSize();
    }
    scroller_ = new QScrollArea(this);
    scroller_->setObjectName(QStringLiteral("formScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    page_ = new QWidget;
    page_->setObjectName(QStringLiteral("formPage"));
    page_->installEventFilter(this);
    // The page is in the window before the controls move onto it, so their tab order stays.
    scroller_->setWidget(page_);
    if (QLayout* form = layout())
        page_->setLayout(form);
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == scroller_ || child->isWindow())
            continue;
        const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
        child->setParent(page_);
        child->setVisible(!hidden);
    }

    std::vector<std::pair<QWidget*, QPoint>> placed;
    collectPlaced(page_, QPoint(0, 0), placed);
    for (const auto& [control, parentAt] : placed) {
        Placed p{control, control->geometry(), parentAt, std::nullopt};
        for (const auto& [follower, edges] : followers_)
            if (follower == control)
                p.follows = edges;
        controls_.push_back(p);
    }
    followers_.clear();
    fitForm();
    resize(windowSizeFor(stretched(formSize_)).expandedTo(minimumSize()).boundedTo(maximumSize()));
    scroller_->resize(size());
}

int FormBase::Stretch::operator()(int x) const
{
    int moved = x;
    for (auto it = inserted_.begin(); it != inserted_.end() && it->first <= x; ++it)
        moved += it->second;
    return moved;
}

int FormBase::Stretch::original(int y) const
{
    int moved = 0;
    for (auto it = inserted_.begin(); it != inserted_.end() && it->first + moved + it->second <= y; ++it)
        moved += it->second;
    return y - moved;
}

QSize FormBase::stretched(QSize s) const
{
    return {stretchX_(s.width()), stretchY_(s.height())};
}

QSize FormBase::pageMinimum() const
{
    return isSet(formMinimum_) ? stretched(formMinimum_) : page_->minimumSizeHint().expandedTo(QSize(0, 0));
}

void FormBase::fitForm()
{
    const bool fixedSize = isSet(formMinimum_) && formMinimum_ == formMaximum_;
    stretchX_.clear();
    stretchY_.clear();
    for (int round = 0; round < kFitRounds; ++round) {
        page_->setMinimumSize(isSet(formMinimum_) ? stretched(formMinimum_) : QSize(0, 0));
        page_->setMaximumSize(fixedSize ? stretched(formMaximum_) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        page_->resize(page_->size().expandedTo(pageMinimum()).boundedTo(page_->maximumSize()));
        placeControls(true);
        // What each line of the form lacks: the most any control lacks there.
        std::map<int, int> lackX, lackY;
        for (const Placed& p : controls_) {
            const std::optional<TextRoom> room = textRoom(p.control);
            if (!room)
                continue;
            // The line, on the page as designed, where the control gains room.
            const QPoint parent(stretchX_(p.parentAt.x()), stretchY_(p.parentAt.y()));
            if (const int lacking = room->width.lacking()) {
                int& line = lackX[stretchX_.original(parent.x() + p.control->x() + room->width.at)];
                line = std::max(line, lacking);
            }
            if (const int lacking = room->height.lacking()) {
                int& line = lackY[stretchY_.original(parent.y() + p.control->y() + room->height.at)];
                line = std::max(line, lacking);
            }
        }
        if (lackX.empty() && lackY.empty())
            break;
        for (const auto& [at, amount] : lackX)
            stretchX_.insert(at, amount);
        for (const auto& [at, amount] : lackY)
            stretchY_.insert(at, amount);
    }

    fitWindowToScreen();
}

void FormBase::fitWindowToScreen()
{
    if (isSet(formMinimum_) && formMinimum_ == formMaximum_) {
        setFixedSize(windowSizeFor(stretched(formMaximum_)));
    } else {
        setMinimumSize(windowSizeFor(pageMinimum()));
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (isVisible())
        keepInside(availableArea());
}

QSize FormBase::windowSizeFor(QSize page) const
{
    // No larger than the screen's available area; where the page is cut, its scroll bar takes
    // room beside it, so that the other direction needs none.
    const QSize area = availableArea().size();
    const int bar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    QSize size = page;
    if (page.height() > area.height())
        size.rwidth() += bar;
    if (page.width() > area.width())
        size.rheight() += bar;
    return size.boundedTo(area);
}

void FormBase::setFormSize(QSize size)
{
    formSize_ = formMinimum_ = formMaximum_ = size;
    formSizeSet_ = true;
    if (page_)
        fitForm();
    else
        setFixedSize(size);
}

void FormBase::placeControls(bool all)
{
    const QSize grow = (page_->size() - pageMinimum()).expandedTo(QSize(0, 0));
    for (const Placed& p : controls_) {
        if (!all && !p.follows)
            continue;
        // Edges are moved, not sizes: controls clear of each other in the form stay clear.
        const QPoint parent(stretchX_(p.parentAt.x()), stretchY_(p.parentAt.y()));
        const QRect d = p.designed.translated(p.parentAt);
        QRect r(QPoint(stretchX_(d.left()), stretchY_(d.top())) - parent,
                QPoint(stretchX_(d.left() + d.width()), stretchY_(d.top() + d.height())) - parent -
                    QPoint(1, 1));
        if (p.follows) {
            const Follow& f = *p.follows;
            r.setCoords(r.left() + grow.width() * f.left / 6, r.top() + grow.height() * f.top / 6,
                        r.right() + grow.width() * f.right / 6, r.bottom() + grow.height() * f.bottom / 6);
        }
        p.control->setGeometry(r);
    }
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

void FormBase::resizeEvent(QResizeEvent* e)
{
    if (scroller_)
        scroller_->resize(size());
    QWidget::resizeEvent(e);
}

bool FormBase::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == page_ && e->type() == QEvent::Resize)
        placeControls(false);
    return QWidget::eventFilter(watched, e);
}

void attachTable(QTableView* view, QAbstractItemModel* model)
{
    view->setModel(model);
    view->horizontalHeader()->setSectionsClickable(false);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace folio
