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
// When a window first shows, its form goes onto a scrolling page fitted to the font and style in
// use (FormPage); a window whose form is larger than the screen's available area opens at the
// area's size and its page scrolls. A change of font or style fits the form again.
#include "gui/base/FormPage.h"

#include <QWidget>

#include <vector>

class QAbstractItemModel;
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
    // Marks a control of the form (a direct child of the window) as following the growth (see
    // Follow).
    void follow(QWidget* control, Follow edges);
    // The form's size, in place of the one its Designer form gives, for a window that changes
    // its size with what it shows; the window keeps this size (stretched as its form).
    void setFormSize(QSize size);

    bool event(QEvent* e) override;

private:
    // At the first show: the form onto its page, fitted, and the window at the form's size.
    void arrange();
    // Fits the form to the font and style, and the window to the screen.
    void fitForm();
    // The window's smallest (and for a fixed form, largest) size: the page's, within the screen's
    // available area; a window shown is kept inside that area.
    void fitWindowToScreen();
    // Where the window may stand: the available area of its screen less its frame; for a window
    // not shown yet, of the main window's screen less the main window's frame.
    QRect availableArea() const;
    // Moves and shrinks the window so that it lies inside `area`.
    void keepInside(const QRect& area);

    bool restoreSavedGeometry();
    void saveGeometryToSettings() const;
    // Centres the window over the visible main window; false when there is none.
    bool placeNearMainWindow();

    Sheet& sheet_;
    const WindowRoles& roles_;
    bool placed_ = false;
    FormPage* page_ = nullptr;                           // from the first show on
    std::vector<std::pair<QWidget*, Follow>> followers_; // as marked, until the window arranges
};

// Shows `model` in a table view of a form, with titles that do not react to clicks and stand at
// the left.
void attachTable(QTableView* view, QAbstractItemModel* model);

} // namespace folio
