#include "gui/persistence/RecoveryKeeper.h"

#include "core/base/FileSystem.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/Recovery.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Questions.h"

#include <QDateTime>
#include <QFile>

#include <algorithm>
#include <ctime>
#include <exception>

namespace folio {

namespace {

// At most one copy every so often.
constexpr int kKeepEveryMs = 2000;

// The program's copy, which the other programs' open files are looked up beside.
const RecoveryCopy* programCopy = nullptr;

} // namespace

bool openInAnotherProgram(const std::string& path)
{
    return programCopy && programCopy->openElsewhere(path);
}

RecoveryKeeper::RecoveryKeeper(CharacterDocument& document, RecoveryCopy& copy)
    : document_(document), copy_(copy), alive_(std::make_shared<bool>(true))
{
    programCopy = &copy_;
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
    std::weak_ptr<bool> alive = alive_;
    document_.sheet().addObserver([this, alive] {
        if (auto a = alive.lock(); a && *a)
            sheetChanged();
    });
}

RecoveryKeeper::~RecoveryKeeper()
{
    *alive_ = false;
    if (programCopy == &copy_)
        programCopy = nullptr;
}

void RecoveryKeeper::sheetChanged()
{
    if (document_.fileName() != markedOpen_) {
        markedOpen_ = document_.fileName();
        try {
            copy_.markOpen(markedOpen_);
        } catch (const std::exception&) {
            // Only the courtesy to other programs is lost: they will not know of this file.
        }
    }
    if (!document_.isModified()) {
        timer_.stop();
        if (copy_.kept())
            guarded(document_.sheet(), [this] { copy_.drop(); });
        return;
    }
    if (!timer_.isActive()) {
        const qint64 since = sinceKept_.isValid() ? sinceKept_.elapsed() : kKeepEveryMs;
        timer_.start(int(std::max<qint64>(0, kKeepEveryMs - since)));
    }
}

void RecoveryKeeper::keepNow()
{
    timer_.stop();
    if (!document_.isModified())
        return;
    try {
        copy_.keep(saveCharacterToBytes(document_.sheet()), document_.fileName(), std::time(nullptr));
        sinceKept_.restart();
        failed_ = false;
    } catch (const std::exception& e) {
        // Said once, not every two seconds; the next copy that can be kept is kept.
        if (!failed_)
            reportError(std::string("The recovery copy could not be kept: ") + e.what());
        failed_ = true;
        sinceKept_.restart();
    }
}

void RecoveryKeeper::programEnds()
{
    timer_.stop();
    guarded(document_.sheet(), [this] { copy_.drop(); });
}

bool offerLostCharacter(CharacterDocument& document, RecoveryCopy& copy, RecoveryKeeper& keeper)
{
    bool restored = false;
    guarded(document.sheet(), [&] {
        const std::vector<LostCharacter> lost = copy.lost();
        if (lost.empty())
            return;
        const LostCharacter& newest = lost.front();
        Sheet found;
        loadCharacterFromBytes(found, newest.bytes);
        const std::string when = QDateTime::fromSecsSinceEpoch(newest.keptAt)
                                     .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                                     .toStdString();
        const std::string file = newest.fileName.empty() ? std::string("no file") : nameOf(newest.fileName);
        // The question names the character (Windows-1252), its file and the time it was kept.
        const std::string subject = found.characterName + " (" + file + "), kept " + when;
        if (ask(Question::RestoreLostCharacter, subject) == Answer::Restore) {
            document.load(newest.fileName, newest.bytes, CharacterDocument::LoadMode::Replace);
            document.sheet().markUnsaved();
            document.sheet().changed(); // its windows show it changed
            keeper.keepNow();
            restored = true;
        }
        RecoveryCopy::forget(newest);
    });
    return restored;
}

} // namespace folio
