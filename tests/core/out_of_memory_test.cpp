// Memory running out in the middle of a command ends that command with an error, never the
// program, and leaves the character consistent. Every allocation of this test program goes
// through the operator new below, which can be told to fail at the n-th allocation from now: once
// (one large request refused, as an address-space limit does) or from then on.
#include "core/base/Errors.h"
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

// The allocations still to go before one fails; negative: none fails.
std::int64_t allocationsToFailure = -1;
// Whether every allocation after the failing one fails too.
bool failuresGoOn = false;

void* allocate(std::size_t size)
{
    if (allocationsToFailure == 0) {
        if (!failuresGoOn)
            allocationsToFailure = -1;
        throw std::bad_alloc();
    }
    if (allocationsToFailure > 0)
        --allocationsToFailure;
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}
void* operator new[](std::size_t size)
{
    return allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

using folio::CharacterDocument;
using folio::Sheet;

std::string character(const char* name, int advantages)
{
    Sheet s;
    s.characterName = name;
    s.racePriority.set(1);
    for (int i = 0; i < advantages; ++i)
        s.advantages.push_back(std::string(name) + " advantage " + std::to_string(i));
    s.gear.append({"2", "Rope"});
    s.weapons.append({"Knife", "Blade"});
    s.skills.append({"Lore", "2", "3"});
    return folio::saveCharacterToBytes(s);
}

const std::string kAnn = character("Ann", 3);
const std::string kBo = character("Bo", 40);

// A document holding Ann's character, loaded from "Ann.KSF".
void startWithAnn(CharacterDocument& document)
{
    document.load("Ann.KSF", kAnn, CharacterDocument::LoadMode::Replace);
}

struct Command {
    const char* name;
    std::function<void(CharacterDocument&)> run;
    bool takesFile = false; // the document's file is the loaded one afterwards
};

const Command kCommands[] = {
    {"replacing load",
     [](CharacterDocument& d) { d.load("Bo.KSF", kBo, CharacterDocument::LoadMode::Replace); }, true},
    {"adding load", [](CharacterDocument& d) { d.load("Bo.KSF", kBo, CharacterDocument::LoadMode::Add); }},
    {"typed name",
     [](CharacterDocument& d) {
         d.sheet().typingInto(d.sheet().playerName);
         d.sheet().playerName = "Cyd";
         d.sheet().changed();
     }},
};

// The character as the command leaves it when nothing fails; without a command, as it starts.
std::string afterCommand(const Command* command)
{
    CharacterDocument document;
    startWithAnn(document);
    Sheet::Batch batch(document.sheet());
    if (command)
        command->run(document);
    batch.finish();
    return folio::saveCharacterToBytes(document.sheet());
}

// Runs the command as a window runs one, with the n-th allocation failing; true when it
// failed, with its message.
bool failsAt(CharacterDocument& document, const Command& command, std::int64_t n, bool goOn,
             std::string& message)
{
    failuresGoOn = goOn;
    allocationsToFailure = n;
    bool failed = false;
    try {
        Sheet::Batch batch(document.sheet());
        command.run(document);
        batch.finish();
    } catch (const std::exception& e) {
        allocationsToFailure = -1;
        failed = true;
        message = e.what();
    }
    allocationsToFailure = -1;
    return failed;
}

// At every allocation of each command: the error is one the player can read; the character is
// the one before the command, or after it, or (a replacing load) the new character it started.
// A failed replacing load leaves the document without a file and the sheet changed; after any
// other command, a sheet that counts as unchanged is its file's character. Also when memory
// stays short, undo and redo go on working, and the next command is recorded again.
TEST(OutOfMemory, ACommandStopsWithAMessageAndTheCharacterStaysConsistent)
{
    const std::string fresh = folio::saveCharacterToBytes(Sheet());
    const std::string before = afterCommand(nullptr);
    for (const Command& command : kCommands) {
        const std::string after = afterCommand(&command);
        for (const bool goOn : {false, true}) {
            SCOPED_TRACE(std::string(command.name) +
                         (goOn ? ", memory stays short" : ", one request refused"));
            int failures = 0;
            for (std::int64_t n = 0;; ++n) {
                CharacterDocument document;
                startWithAnn(document);
                std::string message;
                if (!failsAt(document, command, n, goOn, message))
                    break;
                ++failures;
                SCOPED_TRACE("allocation " + std::to_string(n) + ": " + message);
                const std::string now = folio::saveCharacterToBytes(document.sheet());
                if (!goOn) {
                    EXPECT_TRUE(now == before || now == after || (command.takesFile && now == fresh));
                    EXPECT_TRUE(message.starts_with("Out of memory while ")) << message;
                }
                if (command.takesFile) {
                    EXPECT_EQ(document.fileName(), "");
                    EXPECT_TRUE(document.isModified());
                } else {
                    EXPECT_EQ(document.fileName(), "Ann.KSF");
                    if (!document.isModified()) {
                        EXPECT_EQ(now, before);
                    }
                }
                while (document.undo()) {}
                while (document.redo()) {}
                document.sheet().characterName = "Dee";
                document.sheet().changed();
                EXPECT_TRUE(document.sheet().canUndo());
            }
            EXPECT_GT(failures, 0); // the command does allocate
        }
    }
}

// A window that runs out of memory while it shows the sheet: the command's error says so, the
// change stays, and the windows hear of it again at the end of the next command.
TEST(OutOfMemory, AnObserverThatFailsHearsAgainAtTheNextCommand)
{
    Sheet s;
    int heard = 0;
    bool shortOfMemory = true;
    s.addObserver([&] {
        ++heard;
        if (shortOfMemory)
            throw std::bad_alloc();
    });
    try {
        Sheet::Batch batch(s);
        s.characterName = "Ann";
        s.changed();
        batch.finish();
        ADD_FAILURE() << "no error";
    } catch (const folio::OutOfMemory& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "Out of memory while showing the changed sheet: the windows catch up after the next command");
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s.characterName, "Ann");
    shortOfMemory = false;
    {
        Sheet::Batch batch(s); // a command that changes nothing
    }
    EXPECT_EQ(heard, 2);
    ASSERT_TRUE(s.undo());
    EXPECT_EQ(s.characterName, Sheet().characterName);
}

// A catalog read that runs out of memory leaves the table whole or empty, never a part of the
// file; once the file was found, the message names it.
TEST(OutOfMemory, ACatalogIsReadWholeOrNotAtAll)
{
    folio::test::ScratchDirectory dir;
    folio::test::WorkingDirectory cwd(dir.path());
    dir.write("gear.Dat",
              folio::test::crlf({"Rope", "5", "1/A", "", "Lamp", "12", "1/A", "", "Tent", "40", "2/B", ""}));
    int failures = 0;
    for (std::int64_t n = 0;; ++n) {
        folio::Catalogs catalogs;
        std::string message;
        failuresGoOn = false;
        allocationsToFailure = n;
        try {
            folio::loadCatalog(catalogs, folio::CatalogKind::Gear);
        } catch (const std::exception& e) {
            allocationsToFailure = -1;
            message = e.what();
        }
        allocationsToFailure = -1;
        if (message.empty()) {
            EXPECT_EQ(catalogs.gear.rowCount(), 3);
            break;
        }
        ++failures;
        SCOPED_TRACE("allocation " + std::to_string(n) + ": " + message);
        EXPECT_TRUE(message == "std::bad_alloc" ||
                    message.starts_with("Out of memory while reading the catalog file \"gear.Dat\" (in "));
        EXPECT_TRUE(catalogs.gear.isEmpty());
        EXPECT_LE(catalogs.gear.rowCount(), 2); // untouched, or emptied
    }
    EXPECT_GT(failures, 0);
}

} // namespace
