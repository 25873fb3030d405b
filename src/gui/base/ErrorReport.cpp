#include "gui/base/ErrorReport.h"

#include "core/base/Errors.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/base/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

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

} // namespace

ErrorReporter setErrorReporter(ErrorReporter reporter)
{
    ErrorReporter previous = std::move(currentReporter());
    currentReporter() = std::move(reporter);
    return previous;
}

void reportError(const std::string& message)
{
    // A copy, so a reporter may replace itself while it runs.
    ErrorReporter reporter = currentReporter();
    if (reporter)
        reporter(message);
}

void installMessageBoxReporter()
{
    setErrorReporter([](const std::string& message) {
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
        return true;
    }
    std::string message;
    {
        DepthCount depth;
        try {
            Sheet::Batch batch(sheet);
            command();
            return true;
        } catch (const ConversionError& e) {
            message = e.what();
        } catch (const FileError& e) {
            message = e.what();
        } catch (const LookupError& e) {
            message = e.what();
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "Unexpected error";
        }
    }
    reportError(message);
    return false;
}

} // namespace folio
