#pragma once
// The platform's printer service as the print dialog and the printer rendering use it. One object
// serves one query or one print job and is released at its end, so a query never changes the
// printer that a later job selects.
#include "core/printing/DrawingSurface.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace folio {

// The printer service refused: no such printer, no printer at all, a job that could not start.
class PrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Dots per inch of a printer, horizontally and vertically.
struct Resolution {
    int horizontal = 0;
    int vertical = 0;
};

class PrinterService {
public:
    virtual ~PrinterService() = default;

    // Names of the installed printers, in the service's order; an index into this list is a
    // printer choice.
    virtual std::vector<std::string> printerNames() = 0;
    // Selects the printer at `index` in printerNames(); -1 selects the system's default printer.
    // Throws PrinterError when there is no such printer.
    virtual void select(int index) = 0;
    // The selected printer's resolution.
    virtual Resolution resolution() = 0;
    // Opens a print job on the selected printer with its first page and returns the page's
    // drawing surface, valid until endDoc. Throws PrinterError when the job cannot start, also
    // when the printer's queue does not accept jobs.
    virtual DrawingSurface& beginDoc() = 0;
    // Closes the page and hands the job to the printing system. Throws PrinterError, with the
    // printing system's message, when it refuses the job.
    virtual void endDoc() = 0;
};

} // namespace folio
