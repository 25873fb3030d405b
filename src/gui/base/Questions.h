#pragma once
// The questions the program asks before a command that could lose or mix up a character: a
// changed sheet that would be replaced or left, a load over a sheet that holds a character, a
// file that does not look like a character file, and one that looks cut short. They go through
// one replaceable asker, as errors
// go through the error reporter: message boxes in the program, a script in tests.
#include <functional>
#include <string>

namespace folio {

class CharacterDocument;
class WindowRoles;

enum class Question {
    UnsavedChanges, // Save / Discard / Cancel
    ReplaceOrAdd,   // Replace / Add / NewWindow / Cancel
    // Save (then replace) / Replace (its changes let go) / Add / NewWindow / Cancel: a load over a
    // sheet that holds a character changed since it was last saved, one question for all choices.
    ReplaceChangedOrAdd,
    OpenElsewhere,           // LoadAnyway / Cancel: the file is open in another program of the user
    FileChangedOutside,      // Overwrite / OtherName / Cancel: another program changed the file
    Overwrite,               // Overwrite / Cancel: a save onto the existing file `file`
    NotCharacterFile,        // LoadAnyway / Cancel
    IncompleteCharacterFile, // LoadAnyway / Cancel: a character file cut short
    RestoreLostCharacter,    // Restore / Discard; the "file" is the line naming the character
    UnsavedCatalog           // Save / Discard / Cancel: edits of the catalog file `file`
};

enum class Answer {
    Save,
    Discard,
    Replace,
    Add,
    NewWindow,
    LoadAnyway,
    Cancel,
    Restore,
    Overwrite,
    OtherName
};

// Receives the question and the file it is about (file-system bytes; empty for none).
using Asker = std::function<Answer(Question, const std::string& file)>;

// Installs an asker and returns the one it replaces. Without one (tests that do not look at the
// questions), each question gets the answer that goes on with the command: Discard, Add,
// LoadAnyway, Overwrite; a lost character and unsaved catalog edits are discarded.
Asker setAsker(Asker asker);

Answer ask(Question question, const std::string& file = {});

// The program's asker: a modal message box with the usual buttons of each question, which takes
// the keyboard focus (Enter answers with its default button, Escape with Cancel).
void installMessageBoxAsker();

// Replaces the asker for its lifetime and restores the previous one (tests).
class ScopedAsker {
public:
    explicit ScopedAsker(Asker asker) : previous_(setAsker(std::move(asker))) {}
    ~ScopedAsker() { setAsker(std::move(previous_)); }
    ScopedAsker(const ScopedAsker&) = delete;
    ScopedAsker& operator=(const ScopedAsker&) = delete;

private:
    Asker previous_;
};

// Before a command that replaces or leaves the character (Quit, the close box, New, Load): true
// when it may go on. An unchanged sheet goes on without a question; a changed one asks: Discard
// goes on, Cancel stops, and Save stops for now and opens the Save As window: once the character
// is saved there, `goOn` gives the command again; the window closed without saving leaves
// everything as it was.
bool mayLeaveCharacter(const CharacterDocument& document, const WindowRoles& roles,
                       std::function<void()> goOn);

} // namespace folio
