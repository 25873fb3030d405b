#pragma once
// Text for the shared Info box (InfoBox). A command that has something to tell the user returns
// it; the window then shows the Info box with its whole text replaced by it. No value: the Info
// box is left as it is.
#include <optional>
#include <string>

namespace folio {

using InfoText = std::optional<std::string>;

} // namespace folio
