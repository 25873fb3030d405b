#include "gui/base/FormPage.h"

#include "gui/base/TextRoom.h"

#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace folio {

namespace {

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
        if (qobject_cast<QGroupBox*>(child) || type == &QFrame::staticMetaObject)
            collectPlaced(child, parentAt + child->pos(), placed);
    }
}

bool isSet(QSize s)
{
    return s.width() > 0 || s.height() > 0;
}

} // namespace

FormPage::FormPage(QWidget* window, const std::vector<std::pair<QWidget*, Follow>>& followers)
    : QObject(window), window_(window), scroller_(new QScrollArea(window)), page_(new QWidget),
      size_(window->size()), minimum_(window->minimumSize()), maximum_(window->maximumSize())
{
    scroller_->setObjectName(QStringLiteral("formScroller"));
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(true);
    page_->setObjectName(QStringLiteral("formPage"));
    // The page is in the window before the controls move onto it, so their tab order stays.
    scroller_->setWidget(page_);
    if (QLayout* form = window->layout())
        page_->setLayout(form);
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child == scroller_ || child->isWindow())
            continue;
        if (qobject_cast<QMenuBar*>(child)) {
            bar_ = child;
            continue;
        }
        const bool hidden = child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden();
        child->setParent(page_);
        child->setVisible(!hidden);
    }

    std::vector<std::pair<QWidget*, QPoint>> placed;
    collectPlaced(page_, QPoint(0, 0), placed);
    for (const auto& [control, parentAt] : placed) {
        Placed p{control, control->geometry(), parentAt, std::nullopt};
        for (const auto& [follower, edges] : followers)
            if (follower == control)
                p.follows = edges;
        controls_.push_back(p);
    }
    page_->installEventFilter(this);
    window->installEventFilter(this);
    fillWindow();
}

int FormPage::barHeight() const
{
    return bar_ && !bar_->isHidden() ? bar_->sizeHint().height() : 0;
}

void FormPage::fillWindow()
{
    const int bar = barHeight();
    if (bar_)
        bar_->setGeometry(0, 0, window_->width(), bar);
    scroller_->setGeometry(0, bar, window_->width(), std::max(0, window_->height() - bar));
}

int FormPage::Stretch::operator()(int x) const
{
    int moved = x;
    for (auto it = inserted_.begin(); it != inserted_.end() && it->first <= x; ++it)
        moved += it->second;
    return moved;
}

int FormPage::Stretch::original(int y) const
{
    int moved = 0;
    for (auto it = inserted_.begin(); it != inserted_.end() && it->first + moved + it->second <= y; ++it)
        moved += it->second;
    return y - moved;
}

void FormPage::setFormSize(QSize size)
{
    size_ = minimum_ = maximum_ = size;
}

QSize FormPage::stretched(QSize s) const
{
    return {stretchX_(s.width()), stretchY_(s.height())};
}

QSize FormPage::size() const
{
    return stretched(size_);
}

QSize FormPage::minimum() const
{
    // A form laid out by a layout needs what its layout needs.
    return isSet(minimum_) ? stretched(minimum_) : page_->minimumSizeHint().expandedTo(QSize(0, 0));
}

bool FormPage::fixed() const
{
    return isSet(minimum_) && minimum_ == maximum_;
}

void FormPage::fit()
{
    stretchX_.clear();
    stretchY_.clear();
    for (int round = 0; round < kFitRounds; ++round) {
        page_->setMinimumSize(isSet(minimum_) ? stretched(minimum_) : QSize(0, 0));
        page_->setMaximumSize(fixed() ? stretched(maximum_) : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        page_->resize(page_->size().expandedTo(minimum()).boundedTo(page_->maximumSize()));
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
            return;
        for (const auto& [at, amount] : lackX)
            stretchX_.insert(at, amount);
        for (const auto& [at, amount] : lackY)
            stretchY_.insert(at, amount);
    }
}

QSize FormPage::windowSizeFor(QSize page, QSize area) const
{
    const int scrollBar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller_);
    const int menuBar = barHeight();
    area.rheight() -= menuBar;
    QSize size = page;
    if (page.height() > area.height())
        size.rwidth() += scrollBar;
    if (page.width() > area.width())
        size.rheight() += scrollBar;
    return size.boundedTo(area) + QSize(0, menuBar);
}

void FormPage::placeControls(bool all)
{
    const QSize grow = (page_->size() - minimum()).expandedTo(QSize(0, 0));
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

bool FormPage::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        if (watched == window_)
            fillWindow();
        else if (watched == page_)
            placeControls(false);
    }
    return QObject::eventFilter(watched, e);
}

} // namespace folio
