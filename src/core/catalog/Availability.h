#pragma once
// The availability check shared by the gear and weapon dialogs: the user ticks the availability
// codes the character has access to; while "Verify Accessibility" is ticked, an item whose code
// is not ticked is marked "ITEM NOT AVAILABLE" and cannot be bought. Each dialog has its own.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace folio {

// The entries of the code list (CheckListBox1), in list order.
inline constexpr std::array<std::string_view, 17> kAvailabilityCodes = {
    "1/A", "2/A", "3/A", "4/A", "1/B", "2/B", "3/B", "4/B",   "1/C",
    "2/C", "3/C", "4/C", "1/D", "2/D", "3/D", "4/D", "Custom"};

inline constexpr std::string_view kItemNotAvailable = "ITEM NOT AVAILABLE";

class AvailabilityCheck {
public:
    std::array<bool, kAvailabilityCodes.size()> ticked{}; // CheckListBox1: all unticked at start
    bool verify = true;                                   // CheckBox1 "Verify Accessibility"
    bool warning = false; // the "ITEM NOT AVAILABLE" label is shown; "Add" buys nothing then

    // The position of a code in the code list, ignoring letter case (first match); -1 if none.
    static int indexOf(std::string_view code) noexcept;

    // Ticks or unticks one entry of the code list by its position; positions outside the
    // list are ignored.
    void setTicked(int index, bool value) noexcept;

    // The check for an item's code; no code when no item is chosen. Unticked verification hides
    // the warning; otherwise a listed code shows it when unticked and hides it when ticked. No
    // item, or a code that is not in the list, hides it too: the warning is only ever about the
    // item chosen now.
    void check(std::optional<std::string_view> code) noexcept;
};

// The line shown under an item's description about its code: empty when the item has none;
// otherwise "Availability: <code>" (a listed code as the list spells it), and while the warning
// is shown for a listed code, the entry to tick.
std::string availabilityNote(std::string_view code, const AvailabilityCheck& check);

} // namespace folio
