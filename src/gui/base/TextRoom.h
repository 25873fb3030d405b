#pragma once
// How much room the text of a control needs, and how much the control gives it, in the control's
// own font and style: the measure by which a window makes its controls large enough.
#include <optional>

class QWidget;

namespace folio {

// The property (set in the form) of a non-editable combo box whose every entry must show whole,
// a fixed choice such as the paper; other combo boxes need room for the entry they show.
inline constexpr char kWholeEntries[] = "wholeEntries";

// One direction of a control's text: the pixels it needs and the pixels it has. The room grows
// as the window's arrangement is widened (or heightened) at `at`, in the control's own
// coordinates: the control's far edge for most controls, the top of a group's first control for
// the group's title.
struct Room {
    int needed = 0;
    int given = 0;
    int at = 0;

    bool fits() const noexcept { return needed <= given; }
    int lacking() const noexcept { return fits() ? 0 : needed - given; }
};

struct TextRoom {
    Room width, height;
};

// The room of a control whose text must show whole: a label, a push button, a check box, a radio
// button, a group box's title, a list that shows every entry (its scroll bars are off), a
// non-editable combo box's entry (each of them, when its property kWholeEntries is true); and the
// height of a text field, a spin box or an editable combo box.
// Nothing for other controls (tables fit their columns themselves, text fields scroll).
std::optional<TextRoom> textRoom(const QWidget* control);

} // namespace folio
