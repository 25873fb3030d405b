#include "gui/base/ErrorReport.h"

#include "core/base/Errors.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/base/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <exception>
#include <new>

namespace folio {

namespace {

ErrorReporter& currentReporter()
{
    static ErrorReporter reporter;
    return reporter;
}

// Depth of guarded commands now running; only the outermost one reports.
int guardDepth = 0;

struct DepthCount {
    DepthCount() { ++guardDepth; }
    ~DepthCount() { --guardDepth; }
    DepthCount(const DepthCount&) = delete;
    DepthCount& operator=(const DepthCount&) = delete;
};

// The message of an error a command raised (ConversionError, FileError, LookupError, ...).
std::string messageOf(const std::exception_ptr& error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            return "Out of memory: the command stopped before its end";
        } catch (const std::exception& e) {
            return e.what();
        } catch (...) {
            return "Unexpected error";
        }
    } catch (...) {
        // Too little memory even for the message: this one fits into the string itself.
        return "Out of memory";
    }
}

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    ErrorReporter previous = std::move(currentReporter());
    currentReporter() = std::move(reporter);
    return previous;
}

void reportError(const std::string& message)
{
    try {
        // A copy, so a reporter may replace itself while it runs.
        ErrorReporter reporter = currentReporter();
        if (reporter)
            reporter(message);
    } catch (...) {
        // Memory may be too short even for the message box: the message goes to the standard
        // error output, which needs none.
        std::fputs("folioforge: ", stderr);
        std::fputs(message.c_str(), stderr);
        std::fputs("\n", stderr);
    }
}

void installMessageBoxReporter()
{
    setErrorReporter([](const std::string& message) {
        // Also written to the standard error output, where a log or a script sees it.
        std::fprintf(stderr, "folioforge: %s\n", fromCp1252(message).toLocal8Bit().constData());
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Folioforge"), fromCp1252(message),
                        QMessageBox::Ok, QApplication::activeWindow());
        execFocused(box);
    });
}

bool guarded(Sheet& sheet, const std::function<void()>& command)
{
    if (guardDepth > 0) {
        // An enclosing command catches and reports; stop it as well.
        DepthCount depth;
        Sheet::Batch batch(sheet);
        command();
        batch.finish();
        return true;
    }
    std::string message;
    {
        DepthCount depth;
        try {
            Sheet::Batch batch(sheet);
            command();
            batch.finish();
            return true;
        } catch (...) {
            message = messageOf(std::current_exception());
        }
    }
    reportError(message);
    return false;
}

} // namespace folio
