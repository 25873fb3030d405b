#include "gui/printing/QtPrinterService.h"

#include "gui/base/Cp1252.h"
#include "gui/printing/PainterSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <dlfcn.h>

#include <optional>

namespace folio {

namespace {

// The CUPS client library, as far as the platform's print support has loaded it into the process.
// The toolkit hands a finished page to CUPS without looking at the answer, so a queue that refuses
// the job would lose the sheet without a word; these calls ask the queue before the job and read
// the answer to the hand-over after it. Where CUPS is not in use, there is nothing to ask.
class CupsClient {
public:
    // The library's own record types (stable since CUPS 1.1).
    struct Option {
        char* name;
        char* value;
    };
    struct Dest {
        char* name;
        char* instance;
        int isDefault;
        int optionCount;
        Option* options;
    };

    // The loaded library, or null when the process does not use CUPS.
    static const CupsClient* get()
    {
        static const CupsClient* loaded = nullptr;
        if (!loaded) {
            // Only a library already in the process: printing never loads CUPS of its own accord.
            if (void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD)) {
                static CupsClient client(handle);
                if (client.complete())
                    loaded = &client;
            }
        }
        return loaded;
    }

    // Whether the queue (printer name "queue" or "queue/instance") accepts jobs; empty when the
    // print system does not say. Each such request also sets the last answer anew.
    std::optional<bool> acceptsJobs(const QString& printer) const
    {
        const qsizetype slash = printer.indexOf(QLatin1Char('/'));
        const QByteArray queue = printer.left(slash < 0 ? printer.size() : slash).toLocal8Bit();
        const QByteArray instance = slash < 0 ? QByteArray() : printer.mid(slash + 1).toLocal8Bit();
        Dest* dest =
            getNamedDest_(nullptr, queue.constData(), instance.isEmpty() ? nullptr : instance.constData());
        if (!dest)
            return std::nullopt;
        const char* accepting = getOption_("printer-is-accepting-jobs", dest->optionCount, dest->options);
        std::optional<bool> result;
        if (accepting)
            result = qstrcmp(accepting, "false") != 0;
        freeDests_(1, dest);
        return result;
    }

    // The print system's message when its last answer on this thread was an error; empty when the
    // request succeeded.
    std::string lastFailure() const
    {
        // Answers from 0x0400 on are client and server errors; below are success and redirection.
        constexpr int kFirstError = 0x0400;
        if (lastError_() < kFirstError)
            return {};
        const char* message = lastErrorString_();
        return toCp1252(QString::fromLocal8Bit(message ? message : "unknown error"));
    }

private:
    explicit CupsClient(void* handle)
    {
        bind(handle, "cupsGetNamedDest", getNamedDest_);
        bind(handle, "cupsGetOption", getOption_);
        bind(handle, "cupsFreeDests", freeDests_);
        bind(handle, "cupsLastError", lastError_);
        bind(handle, "cupsLastErrorString", lastErrorString_);
    }

    template <typename F>
    static void bind(void* handle, const char* symbol, F*& function)
    {
        function = reinterpret_cast<F*>(dlsym(handle, symbol));
    }

    bool complete() const noexcept
    {
        return getNamedDest_ && getOption_ && freeDests_ && lastError_ && lastErrorString_;
    }

    Dest* (*getNamedDest_)(void* http, const char* name, const char* instance) = nullptr;
    const char* (*getOption_)(const char* name, int optionCount, Option* options) = nullptr;
    void (*freeDests_)(int count, Dest* dests) = nullptr;
    int (*lastError_)() = nullptr;
    const char* (*lastErrorString_)() = nullptr;
};

class PlatformPrinterService : public PrinterService {
public:
    ~PlatformPrinterService() override
    {
        // A job whose drawing failed is cancelled where the print system can cancel it. The
        // toolkit's PDF-based job (CUPS) cannot be cancelled once begun: ending it hands over the
        // page as far as it was drawn.
        if (painter_.isActive()) {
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
        usePrinterDefaults(*printer_, info);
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
        refuseWhenNotAccepting();
        if (!painter_.begin(&*printer_))
            throw PrinterError("Printing could not be started on \"" + printerName() + "\"");
        surface_.emplace(painter_);
        return *surface_;
    }

    void endDoc() override
    {
        surface_.reset();
        if (!painter_.isActive())
            return;
        const CupsClient* cups = CupsClient::get();
        // Any answer of the print system clears the one before, so the answer read after the
        // hand-over is the job's own.
        if (cups)
            cups->acceptsJobs(printer_->printerName());
        if (!painter_.end())
            throw PrinterError("Printing failed on \"" + printerName() + "\"");
        // Ending the page hands the job to the print system, which may still refuse it (a queue
        // that stopped taking jobs meanwhile, a printer removed).
        if (cups) {
            const std::string failure = cups->lastFailure();
            if (!failure.empty())
                throw PrinterError("Printing failed on \"" + printerName() + "\": " + failure);
        }
    }

private:
    std::string printerName() const { return toCp1252(printer_->printerName()); }

    // Throws when the print system says that the selected queue refuses jobs: checked before the
    // job opens, so nothing is drawn for a queue that would throw the page away.
    void refuseWhenNotAccepting() const
    {
        const CupsClient* cups = CupsClient::get();
        if (cups && cups->acceptsJobs(printer_->printerName()) == false)
            throw PrinterError("Printer \"" + printerName() + "\" is not accepting jobs");
    }

    QStringList names_;
    std::optional<QPrinter> printer_;
    QPainter painter_;
    std::optional<PainterSurface> surface_;
};

} // namespace

void usePrinterDefaults(QPrinter& printer, const QPrinterInfo& info)
{
    // The toolkit starts every printer on its own paper (A4), whatever the printer holds, and
    // asks the print system for that paper with the job.
    const QPageSize paper = info.defaultPageSize();
    if (paper.isValid())
        printer.setPageSize(paper);
    usePrintableArea(printer);
}

void usePrintableArea(QPrinter& printer)
{
    // The toolkit's page margins (10 points) are not the printer's: the page's origin would lie
    // that far from the paper's corner whatever the printer can reach. Margins equal to the
    // printer's own unprintable borders put the origin on the corner of the printable area.
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

namespace {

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

PrinterServiceFactory setPrinterServiceFactory(PrinterServiceFactory factory)
{
    PrinterServiceFactory previous = std::move(currentFactory());
    currentFactory() = std::move(factory);
    return previous;
}

} // namespace folio
