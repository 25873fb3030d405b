#pragma once
// The base of the fifteen windows: a top-level, modeless QWidget that is created once, shown and
// hidden, and never deleted while the program runs. Activation and deactivation of the window
// arrive as activate / deactivate, each run as a guarded command.
//
// A window's layout (controls, geometry, captions, hints, object names) is the Designer form
// beside its source (ModeWindow.ui for ModeWindow.cpp), set up in the window's constructor; the window
// class inherits the form's generated Ui:: class, so its controls are its members. What a form
// cannot say lives here: the windows' 8-point face and the table views' model and header.
#include <QWidget>

class QAbstractItemModel;
class QTableView;

namespace folio {

class Catalogs;
class Sheet;
struct Windows;

class FormBase : public QWidget {
    Q_OBJECT
public:
    // A window whose form sets its object name and caption.
    explicit FormBase(Windows& windows);

    Windows& windows() const noexcept { return windows_; }
    Sheet& sheet() const noexcept;
    Catalogs& catalogs() const noexcept;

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

protected:
    bool event(QEvent* e) override;

private:
    // The first time it appears, a window stands centred over the main window, on its screen;
    // where the user moves it then, it stays.
    void placeNearMainWindow();

    Windows& windows_;
    bool placed_ = false;
};

// Shows `model` in a table view of a form, with titles that do not react to clicks and stand at
// the left.
void attachTable(QTableView* view, QAbstractItemModel* model);

} // namespace folio
