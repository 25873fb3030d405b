#pragma once
// The base of the fifteen windows: a top-level, modeless QWidget that is created once, shown and
// hidden, and never deleted while the program runs. Activation and deactivation of the window
// arrive as activate / deactivate, each run as a guarded command.
//
// A window's layout (controls, geometry, captions, hints, object names) is the Designer form
// beside its source (ModeWindow.ui for ModeWindow.cpp), set up in the window's constructor; the window
// class inherits the form's generated Ui:: class, so its controls are its members. What a form
// cannot say lives here: the windows' 8-point face, the fitting of the form to the font, the style
// and the screen, and the table views' model and header.
//
// The form is designed for the 8-point face at 96 dpi. When a window first shows, its controls go
// onto a page inside a frameless scrolling area that fills the window, and the form is stretched
// where a text needs more room in the font and style in use (TextRoom): a control short of width
// widens the form at its right edge by what it lacks, which moves what stands right of that line
// and widens what spans it (heights alike). Controls that stand clear of each other in the form
// stay clear; at the standard font nothing is stretched and the form stands as designed. A window
// whose form is larger than the screen's available area opens at the area's size and its page
// scrolls. A change of font or style fits the form again.
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QAbstractItemModel;
class QScrollArea;
class QTableView;

namespace folio {

class Sheet;
class WindowRoles;

class FormBase : public QWidget {
    Q_OBJECT
public:
    // A window whose form sets its object name and caption. Its handlers run as commands of
    // `sheet`; `roles` reaches the other windows.
    FormBase(Sheet& sheet, const WindowRoles& roles);
    // A window still shown when the program ends remembers where it stood.
    ~FormBase() override;

    Sheet& sheet() const noexcept { return sheet_; }
    const WindowRoles& roles() const noexcept { return roles_; }

    // The window's creation step, run once at start-up right after the window was made.
    virtual void initialize() {}
    // The window became the active window in place of another form, or after being hidden.
    // Coming back from a window that is not a form (a message box, another program) is no
    // activation.
    virtual void activate() {}
    // The window stopped being the active window.
    virtual void deactivate() {}

    // Shows the window, brings it to the front and gives it the keyboard focus.
    void showFocused();
    // Makes the window visible, in front, without taking the focus from the active window.
    void showUnfocused();

    // The first time it appears, a window stands where it stood when it was last hidden, in this
    // run or an earlier one (its geometry is kept in the settings); a window that never stood
    // anywhere stands centred over the main window, on its screen.
    void setVisible(bool visible) override;

protected:
    // How a control follows the window's growth beyond its minimum size (the form's size): each
    // of its edges moves by so many sixths of the growth, the left and right edges of the
    // growth in width, the top and bottom ones of the growth in height. At the minimum size
    // every control stands where the form puts it.
    struct Follow {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Marks a control of the form (a direct child of the window) as following the growth.
    void follow(QWidget* control, Follow edges);
    // The form's size, in place of the one its Designer form gives, for a window that changes
    // its size with what it shows; the window keeps this size (scaled as its form).
    void setFormSize(QSize size);
    // The scrolling area around the form's page (none before the window first shows).
    QScrollArea* scroller() const noexcept { return scroller_; }

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // At the first show: the controls onto the scrolling page, the form fitted.
    void arrange();
    // Stretches the form as far as its texts need and fits the window to the screen.
    void fitForm();
    // The window's smallest (and for a fixed form, largest) size: the page's, within the screen's
    // available area; a window shown is kept inside that area.
    void fitWindowToScreen();
    // Sets the form's controls (all, or only those following the growth) to their stretched
    // places, moved by their share of the growth.
    void placeControls(bool all);
    QSize stretched(QSize s) const;
    // The page's smallest size: the stretched form size, or what the form's layout needs.
    QSize pageMinimum() const;
    // The window's size for a page of `page` size on the screen.
    QSize windowSizeFor(QSize page) const;
    // Where the window may stand: the available area of its screen less its frame; for a window
    // not shown yet, of the main window's screen less the main window's frame.
    QRect availableArea() const;
    // Moves and shrinks the window so that it lies inside `area`.
    void keepInside(const QRect& area);

    bool restoreSavedGeometry();
    void saveGeometryToSettings() const;
    // Centres the window over the visible main window; false when there is none.
    bool placeNearMainWindow();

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

    Sheet& sheet_;
    const WindowRoles& roles_;
    bool placed_ = false;
    QScrollArea* scroller_ = nullptr;
    QWidget* page_ = nullptr;
    std::vector<Placed> controls_;
    std::vector<std::pair<QWidget*, Follow>> followers_; // as marked, until the window arranges
    // The form's size, smallest and largest size, as designed (0: none).
    QSize formSize_, formMinimum_, formMaximum_;
    bool formSizeSet_ = false;
    Stretch stretchX_, stretchY_;
};

// Shows `model` in a table view of a form, with titles that do not react to clicks and stand at
// the left.
void attachTable(QTableView* view, QAbstractItemModel* model);

} // namespace folio
