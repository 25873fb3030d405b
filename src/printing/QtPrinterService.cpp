/*
 * Runs print jobs through Qt and decides which printer service the program gets. A job goes
 * through select, then beginDoc, whose surface the caller draws on, then endDoc; resolution and
 * beginDoc throw PrinterError until a printer is selected. Dropping the service before endDoc
 * cancels the job. A factory set by the caller takes the place of the platform service.
 */
#include "printing/QtPrinterService.h"

#include "app/Cp1252.h"
#include "printing/QtSurface.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <optional>

namespace folio {

namespace {

class PlatformPrinterService : public PrinterService {
public:
    ~PlatformPrinterService() override
    {
        // A job whose drawing failed is cancelled, not printed half drawn.
        if (painter_.isActive()) {
            // The abort has to come before the painter ends, because ending the painter would
            // finish the job normally.
            printer_->abort();
            painter_.end();
        }
    }

    std::vector<std::string> printerNames() override
    {
        names_ = QPrinterInfo::availablePrinterNames();
        std::vector<std::string> out;
        for (const QString& name : names_)
            out.push_back(toCp1252(name));
        return out;
    }

    void select(int index) override
    {
        const QStringList names = QPrinterInfo::availablePrinterNames();
        if (names.isEmpty())
            throw PrinterError("There is no printer installed");
        QPrinterInfo info;
        // An index of -1 means the default printer; otherwise it is a position in the list of
        // names, so with three printers 0 to 2 are accepted.
        if (index == -1) {
            info = QPrinterInfo::defaultPrinter();
            if (info.isNull())
                throw PrinterError("There is no default printer");
        } else {
            if (index < 0 || index >= names.size())
                throw PrinterError("Printer index out of range");
            info = QPrinterInfo::printerInfo(names.at(index));
            if (info.isNull())
                throw PrinterError("Printer \"" + toCp1252(names.at(index)) + "\" is not available");
        }
        printer_.emplace(info, QPrinter::HighResolution);
        // Coordinates start at the printable area's corner, not at the paper's edge.
        printer_->setFullPage(false);
    }

    Resolution resolution() override
    {
        if (!printer_)
            throw PrinterError("No printer selected");
        return Resolution{printer_->logicalDpiX(), printer_->logicalDpiY()};
    }

    DrawingSurface& beginDoc() override
    {
        if (!printer_)
            throw PrinterError("No printer selected");
        printer_->setDocName(QStringLiteral("Character sheet"));
        if (!painter_.begin(&*printer_))
            throw PrinterError("Printing could not be started on \"" + toCp1252(printer_->printerName()) + "\"");
        surface_.emplace(painter_);
        return *surface_;
    }

    void endDoc() override
    {
        // The surface draws through the painter, so it goes first. With no active painter the rest
        // does nothing, so a repeated call is harmless.
        surface_.reset();
        if (painter_.isActive() && !painter_.end())
            throw PrinterError("Printing failed on \"" + toCp1252(printer_->printerName()) + "\"");
    }

private:
    QStringList names_;
    // Members are destroyed in reverse order, so the surface goes before the painter and the
    // painter before the printer it draws on.
    std::optional<QPrinter> printer_;
    QPainter painter_;
    std::optional<QtPainterSurface> surface_;
};

PrinterServiceFactory& currentFactory()
{
    static PrinterServiceFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<PrinterService> makePlatformPrinterService()
{
    return std::make_unique<PlatformPrinterService>();
}

std::unique_ptr<PrinterService> makePrinterService()
{
    if (const PrinterServiceFactory& f = currentFactory())
        return f();
    return makePlatformPrinterService();
}

// Returns the replaced factory so that the caller can put it back. Setting an empty one brings the
// platform service back, since makePrinterService tests for that.
PrinterServiceFactory setPrinterServiceFactory(PrinterServiceFactory factory)
{
    PrinterServiceFactory previous = std::move(currentFactory());
    currentFactory() = std::move(factory);
    return previous;
}

} // namespace folio
