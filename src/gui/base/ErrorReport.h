#pragma once
// The general error handler. Every window handler runs through `guarded`, which catches what the
// command raised and hands the message to the error reporter: a message box in the program, a
// recorder in tests. The command stops where the error was raised; what it changed before stays.
#include <functional>
#include <string>

namespace folio {

class Sheet;

// Receives the message of an error that a command raised (sheet text, Windows-1252).
using ErrorReporter = std::function<void(const std::string& message)>;

// Installs a reporter and returns the one it replaces. An empty reporter drops messages.
ErrorReporter setErrorReporter(ErrorReporter reporter);

// Hands a message to the current reporter; when that fails (memory too short for a message
// box), the message goes to the standard error output.
void reportError(const std::string& message);

// The program's reporter: a modal message box with an OK button; the message is also written to
// the standard error output.
void installMessageBoxReporter();

// Runs one user command inside a Sheet::Batch, so the windows redraw once when it ends.
// A ConversionError, FileError, LookupError or any other exception ends the command and its
// message goes to the reporter, after the sheet's observers have seen what the command changed;
// memory running out is "Out of memory" with what was being done, where the core names it, and
// the program goes on with the sheet consistent (see Sheet::Batch).
// Inside another guarded command the error is passed on instead, so the outermost command stops
// too and the message is shown once. Returns true when the command ran to its end.
bool guarded(Sheet& sheet, const std::function<void()>& command);

// Replaces the reporter for its lifetime and restores the previous one (tests).
class ScopedErrorReporter {
public:
    explicit ScopedErrorReporter(ErrorReporter reporter) : previous_(setErrorReporter(std::move(reporter))) {}
    ~ScopedErrorReporter() { setErrorReporter(std::move(previous_)); }
    ScopedErrorReporter(const ScopedErrorReporter&) = delete;
    ScopedErrorReporter& operator=(const ScopedErrorReporter&) = delete;

private:
    ErrorReporter previous_;
};

} // namespace folio
