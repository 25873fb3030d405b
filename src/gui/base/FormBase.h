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
    // How a control follows the window's growth beyond its minimum size (the form's size): each
    // of its edges moves by so many sixths of the growth, the left and right edges of the
    // growth in width, the top and bottom ones of the growth in height. At the minimum size
    // every control stands where the form puts it.
    struct Follow {
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    // Marks a control of the form (a direct child of the window) as following the growth.
    void follow(QWidget* control, Follow edges);

    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool restoreSavedGeometry();
    void saveGeometryToSettings() const;
    // Centres the window over the visible main window; false when there is none.
    bool placeNearMainWindow();

    struct Follower {
        QWidget* control;
        QRect formGeometry; // taken at the window's first resize
        Follow edges;
    };

    Sheet& sheet_;
    const WindowRoles& roles_;
    bool placed_ = false;
    std::vector<Follower> followers_;
};

// Shows `model` in a table view of a form, with titles that do not react to clicks and stand at
// the left.
void attachTable(QTableView* view, QAbstractItemModel* model);

} // namespace folio
