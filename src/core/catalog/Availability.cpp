/*
 * Decides whether an item's code blocks buying it and words the line shown about it. check() and
 * availabilityNote() both look the code up through indexOf, so letter case does not matter to
 * either.
 */
#include "core/catalog/Availability.h"

#include "core/base/Text.h"

namespace folio {

int AvailabilityCheck::indexOf(std::string_view code) noexcept
{
    for (std::size_t i = 0; i < kAvailabilityCodes.size(); ++i)
        if (equalsIgnoreCase(kAvailabilityCodes[i], code))
            return static_cast<int>(i);
    return -1;
}

void AvailabilityCheck::setTicked(int index, bool value) noexcept
{
    if (index >= 0 && static_cast<std::size_t>(index) < ticked.size())
        ticked[static_cast<std::size_t>(index)] = value;
}

void AvailabilityCheck::check(std::optional<std::string_view> code) noexcept
{
    if (!verify) {
        warning = false;
        return;
    }
    const int index = code ? indexOf(*code) : -1;
    // The index test comes first because -1, given for no item and for an unlisted code, must not
    // reach the array.
    warning = index >= 0 && !ticked[static_cast<std::size_t>(index)];
}

std::string availabilityNote(std::string_view code, const AvailabilityCheck& check)
{
    if (code.empty())
        return {};
    const int index = AvailabilityCheck::indexOf(code);
    if (index < 0)
        return "Availability: " + std::string(code) + " (not in the list)";
    const std::string listed(kAvailabilityCodes[static_cast<std::size_t>(index)]);
    // Worked out from the boxes, not from `warning`, which answers for the code last checked and
    // may not concern `code`.
    if (check.verify && !check.ticked[static_cast<std::size_t>(index)])
        return "Availability: " + listed + " - not ticked: tick " + listed + " to buy it";
    return "Availability: " + listed;
}

} // namespace folio
