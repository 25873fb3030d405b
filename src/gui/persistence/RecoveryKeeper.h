#pragma once
// The recovery copy of the character kept while the sheet differs from its file (RecoveryCopy):
// written at most once every two seconds after a command that changed the sheet, so that a player
// loses at most the last two seconds; removed as soon as the sheet is its file again (saved,
// loaded, new) and when the program ends normally. It also marks the character's file as open in
// this program, for the other programs of the user to see (RecoveryCopy::markOpen).
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>
#include <string>

namespace folio {

class CharacterDocument;
class RecoveryCopy;

class RecoveryKeeper : public QObject {
public:
    // The keeper must end before the document.
    RecoveryKeeper(CharacterDocument& document, RecoveryCopy& copy);
    ~RecoveryKeeper() override;

    // Writes the copy now if the sheet differs from its file.
    void keepNow();
    // The program ends normally: the copy goes.
    void programEnds();

private:
    void sheetChanged();

    CharacterDocument& document_;
    RecoveryCopy& copy_;
    std::string markedOpen_; // the file marked as open in this program
    QTimer timer_;
    QElapsedTimer sinceKept_;
    bool failed_ = false; // a failure was reported already
    std::shared_ptr<bool> alive_;
};

// Whether another running program of the user has the character file `path` open (see
// RecoveryCopy::openElsewhere); false while this program keeps no recovery copy.
bool openInAnotherProgram(const std::string& path);

// At the start: the character of the newest copy a program left when it died, offered back with
// its name, file and when it was kept. Restore loads it (still changed, with its file name) and
// keeps it at once as this program's copy; Discard removes the copy. True when it was restored.
bool offerLostCharacter(CharacterDocument& document, RecoveryCopy& copy, RecoveryKeeper& keeper);

} // namespace folio
