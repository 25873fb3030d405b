#pragma once
// The platform printer service (the installed printers as the print system lists them) behind the
// PrinterService interface, and the factory through which the print windows make one service object
// per query or print job. Tests install a factory of their own.
#include "core/printing/PrinterService.h"

#include <functional>
#include <memory>

class QPrinter;
class QPrinterInfo;

namespace folio {

using PrinterServiceFactory = std::function<std::unique_ptr<PrinterService>()>;

// A new service object of the current factory (the platform's unless replaced).
std::unique_ptr<PrinterService> makePrinterService();

// Installs a factory and returns the one it replaces; an empty factory restores the platform's.
PrinterServiceFactory setPrinterServiceFactory(PrinterServiceFactory factory);

// The platform's service: printers from QPrinterInfo, pages through QPrinter at the printer's own
// resolution.
std::unique_ptr<PrinterService> makePlatformPrinterService();

// Sets up a printer of the platform's service as the printer itself is set up: its default paper,
// and coordinates from the top-left corner of the printable area.
void usePrinterDefaults(QPrinter& printer, const QPrinterInfo& info);

// Puts the origin of the printer's page on the top-left corner of its printable area, whatever
// the printer's unprintable borders are: the page margins become the printer's minimum margins.
void usePrintableArea(QPrinter& printer);

} // namespace folio
