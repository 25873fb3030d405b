#pragma once
// The controls of a window's Designer form, on a page inside a frameless scrolling area that fills
// the window, fitted to the font and style in use.
//
// The form is designed for the 8-point face at 96 dpi. It is stretched where a text needs more
// room (TextRoom): a control short of width widens the form at its right edge by what it lacks,
// which moves what stands right of that line and widens what spans it (heights alike). Controls
// that stand clear of each other in the form stay clear; at the standard font nothing is
// stretched and the form stands as designed. The page scrolls when the window is smaller than it.
// A menu bar of the window stays out of the form: it stands along the window's top edge, above
// the scrolling area, and the window is that much taller than the form.
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <map>
#include <optional>
#include <vector>

class QScrollArea;
class QWidget;

namespace folio {

// How a control follows the window's growth beyond its smallest size (the form's size): each of
// its edges moves by so many sixths of the growth, the left and right edges of the growth in
// width, the top and bottom ones of the growth in height. At the smallest size every control
// stands where the form puts it.
struct Follow {
    int left = 0, top = 0, right = 0, bottom = 0;
};

class FormPage : public QObject {
public:
    // Moves the form of `window` (its controls or its layout) onto the page. The window's size,
    // smallest and largest size are the form's; `followers` follow the growth.
    FormPage(QWidget* window, const std::vector<std::pair<QWidget*, Follow>>& followers);

    // Gives the form another size (a fixed one), for a window that changes its size with what it
    // shows.
    void setFormSize(QSize size);

    // Stretches the form as far as its texts need in the window's font and style.
    void fit();

    // The stretched form: its size, smallest size, and whether its size is fixed.
    QSize size() const;
    QSize minimum() const;
    bool fixed() const;

    // The window's size for showing `page` within `area`: where the page is cut, its scroll bar
    // takes room beside it, so that the other direction needs none.
    QSize windowSizeFor(QSize page, QSize area) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Sets the form's controls (all, or only those following the growth) to their stretched
    // places, moved by their share of the growth.
    void placeControls(bool all);
    QSize stretched(QSize s) const;

    // A control the form placed (a child of the page or of a group inside it), at its place in
    // the form, and where its parent stands on the page in the form.
    struct Placed {
        QWidget* control;
        QRect designed;
        QPoint parentAt;
        std::optional<Follow> follows;
    };
    // One direction of the form: a coordinate of the form moves by all that was inserted at or
    // before it.
    class Stretch {
    public:
        int operator()(int x) const;
        // The coordinate of the form that moved to `y` (the first one, where room was inserted).
        int original(int y) const;
        // Inserts `amount` more at `at`.
        void insert(int at, int amount) { inserted_[at] += amount; }
        void clear() { inserted_.clear(); }

    private:
        std::map<int, int> inserted_;
    };

    // The height the window's menu bar takes above the scrolling area (0 without one).
    int barHeight() const;
    // The menu bar and the scrolling area to the window's size.
    void fillWindow();

    QWidget* window_;
    QWidget* bar_ = nullptr; // the window's menu bar
    QScrollArea* scroller_;
    QWidget* page_;
    std::vector<Placed> controls_;
    // The form's size, smallest and largest size, as designed (0: none).
    QSize size_, minimum_, maximum_;
    Stretch stretchX_, stretchY_;
};

} // namespace folio
