// A large catalog file is read in two lanes: each lane reads half of the file and finds its line
// ends, makes the records of its half, and the names are put in order with the work shared out.
// Whatever the bytes and wherever the middle falls, the records and their order must be those of
// finding the records in one go and ordering them in one sort; on two threads or on one.
#include "catalog/CatalogLanes.h"
#include "catalog/CatalogReader.h"
#include "catalog/CatalogRecords.h"
#include "catalog/Catalogs.h"
#include "catalog/TwoLanes.h"

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace folio;
using namespace folio::test;

namespace folio {

std::ostream& operator<<(std::ostream& out, const CatalogOrder& o)
{
    out << "text " << o.textLength << ", passes " << o.passes << ", starts";
    for (std::size_t i = 0; i < o.starts.size() && i < 40; ++i)
        out << ' ' << o.starts[i];
    return out << (o.starts.size() > 40 ? " ..." : "");
}

} // namespace folio

namespace {

CatalogOrder inOneGo(std::string_view text, int fields, bool sorted)
{
    return orderRecords(text, indexRecords(text, fields), sorted);
}

// Every way of taking a text: both record-making layouts of interest, sorted or in the file's
// order, on two threads and on one, with either way of gathering the bits.
void expectSameInTwoLanes(const std::string& text, const std::string& label)
{
    for (const int fields : {1, 3, 4, 10}) {
        for (const bool sorted : {true, false}) {
            const CatalogOrder expected = inOneGo(text, fields, sorted);
            for (const bool threads : {false, true})
                for (const BitGather gather : {BitGather::Fastest, BitGather::BitByBit})
                    EXPECT_EQ(orderCatalogInTwoLanes(text, fields, sorted, threads, gather), expected)
                        << label << ": " << fields << " fields, " << (sorted ? "sorted" : "file order") << ", "
                        << (threads ? "two threads" : "one thread")
                        << (gather == BitGather::BitByBit ? ", bit by bit" : "");
        }
    }
}

// `before`, `at` and `after`, padded so that `at` begins at the middle, where the lanes' halves meet.
std::string withMiddle(std::string before, const std::string& at, std::string after)
{
    const std::size_t rest = at.size() + after.size();
    if (before.size() < rest)
        before.insert(0, std::string(rest - before.size(), 'p'));
    else
        after += std::string(before.size() - rest, 'q');
    const std::string text = before + at + after;
    EXPECT_EQ(text.size() / 2, before.size());
    return text;
}

std::string records(const std::string& prefix, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += prefix + std::to_string((i * 7919) % 1000) + "\r\n" + std::to_string(i) + "\r\nA\r\nd\r\n";
    return text;
}

} // namespace

TEST(CatalogInTwoLanes, FindsAndOrdersWhatOneGoDoesWhereverTheMiddleFalls)
{
    const std::string some = records("Item ", 30);
    const struct {
        const char* label;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"one byte", "a"},
        {"one CR", "\r"},
        {"no line end at all", std::string(300, 'n')},
        {"a CR just before the middle and its LF just after", some.substr(0, 200) + "\r\n" + some.substr(0, 198)},
        {"CR LF at the middle", withMiddle(some, "\r\n", some)},
        {"a name across the middle", withMiddle(some + "Long na", "me across\r\n1\r\nA\r\nd\r\n", some)},
        {"a Ctrl-Z in the first half", some.substr(0, 100) + "\x1a" + some + some},
        {"a Ctrl-Z in the second half", some + some + "\x1a" + some.substr(0, 90)},
        {"a Ctrl-Z at the middle", withMiddle(some, "\x1a", some)},
        {"a Ctrl-Z in each half", some + "\x1a" + some + "\x1a" + some},
        {"no line end in the first half", std::string(400, 'n') + "\r\n" + some.substr(0, 200)},
        {"no line end in the second half", some.substr(0, 200) + "\r\n" + std::string(400, 'n')},
        {"a last record cut short", some + "Cut\r\n12"},
        {"empty names in both halves", "\r\n1\r\nx\r\nd\r\n" + some + "\r\n2\r\ny\r\ne\r\n" + some + "\r\n3\r\nz\r\nf\r\n"},
        {"names all alike in their first 32 bytes",
         records(std::string(40, 'k'), 60) + records(std::string(40, 'k'), 60)},
        {"equal names in both halves", records("Same", 1) + records("Same", 1) + some + records("Same", 1) +
                                          records("Same", 1)},
        {"one bucket holds nearly all", records("Zebra ", 400) + records("Aardvark", 2)},
        {"runs of empty lines, more line ends than a block's first 16",
         some.substr(0, 150) + std::string(150, '\r') + some + [] {
             std::string empties;
             for (int i = 0; i < 80; ++i)
                 empties += "\r\n";
             return empties;
         }() + some},
    };
    for (const auto& c : cases)
        expectSameInTwoLanes(c.text, c.label);
}

TEST(CatalogInTwoLanes, FindsAndOrdersWhatOneGoDoesOnRandomText)
{
    // Random bytes that matter to the reader, and catalogs of many thousand names whose buckets
    // are shared out between the lanes.
    std::mt19937 rng(2024);
    const std::string alphabet = std::string("\r\r\r\r\n\n\x1a") + '\0' + "\xff\x80 aab";
    for (int round = 0; round < 120; ++round) {
        std::string text;
        const std::size_t length = round < 100 ? rng() % 400 : 20000 + rng() % 60000;
        while (text.size() < length) {
            if (rng() % 3 == 0) {
                for (std::size_t i = rng() % 12; i > 0; --i)
                    text += alphabet[rng() % (round % 2 == 0 ? alphabet.size() : alphabet.size() - 1)];
            } else {
                text += (rng() % 2 ? "Field Rope, model " : "Cable ") + std::to_string(rng() % 5000) + "\r\n";
            }
        }
        expectSameInTwoLanes(text, "random text " + std::to_string(round));
        if (HasFailure())
            return;
    }
}

TEST(CatalogInTwoLanes, AFileThatDoesNotReadAsItsSizeSaysIsLeftUnread)
{
    ScratchDirectory dir;
    const std::string bytes = records("Item ", 200);
    put(dir.path() / "gear.Dat", bytes);
    const std::string path = (dir.path() / "gear.Dat").string();
    const struct {
        const char* label;
        std::size_t size;
        TwoLaneRead::Outcome outcome;
    } cases[] = {
        {"the size the file has", bytes.size(), TwoLaneRead::Outcome::Ordered},
        {"the file is longer than said", bytes.size() - 10, TwoLaneRead::Outcome::Unread},
        {"the file is shorter than said", bytes.size() + 10, TwoLaneRead::Outcome::Unread},
    };
    for (const auto& c : cases) {
        for (const bool threads : {false, true}) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            std::vector<char> room(c.size);
            const TwoLaneRead read = readCatalogInTwoLanes(fd, room.data(), c.size, std::nullopt, 4, true, threads);
            EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), 0) << c.label << ": the file's offset moved";
            ::close(fd);
            EXPECT_EQ(read.outcome, c.outcome) << c.label;
            if (c.outcome == TwoLaneRead::Outcome::Ordered) {
                ASSERT_TRUE(read.order.has_value());
                EXPECT_EQ(*read.order, inOneGo(bytes, 4, true)) << c.label;
            }
        }
    }
}

TEST(CatalogInTwoLanes, ALargeFileGivesWhatOneGoGives)
{
    // A file of some MiB: a Ctrl-Z early, in the middle or late; read again unchanged, or after a
    // change early, in the middle or late.
    ScratchDirectory dir;
    const std::string path = (dir.path() / "gear.Dat").string();
    const std::string bytes = records("Gear item ", 120000);
    ASSERT_GE(bytes.size(), 3 * kTwoLaneCatalogBytes);
    const auto at = [&](double share) { return static_cast<std::size_t>(share * static_cast<double>(bytes.size())); };
    const auto changedAt = [&](std::size_t i, char byte) {
        std::string changed = bytes;
        changed[i] = byte;
        return changed;
    };
    const struct {
        std::string label;
        std::string file;
        std::optional<std::string> previous;
    } cases[] = {
        {"read once", bytes, std::nullopt},
        {"a Ctrl-Z early", changedAt(at(0.1), '\x1a'), std::nullopt},
        {"a Ctrl-Z in the middle", changedAt(at(0.5), '\x1a'), std::nullopt},
        {"a Ctrl-Z late", changedAt(at(0.95), '\x1a'), std::nullopt},
        {"unchanged", bytes, bytes},
        {"changed early", changedAt(at(0.01), 'Q'), bytes},
        {"changed in the middle", changedAt(at(0.5), 'Q'), bytes},
        {"changed late", changedAt(at(0.99), 'Q'), bytes},
    };
    for (const auto& c : cases) {
        put(dir.path() / "gear.Dat", c.file);
        for (const bool threads : {false, true}) {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            std::vector<char> room(c.file.size());
            const std::optional<std::string_view> previous =
                c.previous ? std::optional<std::string_view>(*c.previous) : std::nullopt;
            const TwoLaneRead read = readCatalogInTwoLanes(fd, room.data(), room.size(), previous, 4, true, threads);
            ::close(fd);
            const std::string label = c.label + (threads ? ", two threads" : ", one thread");
            EXPECT_EQ(std::string_view(room.data(), room.size()), c.file) << label;
            if (c.previous && *c.previous == c.file) {
                EXPECT_EQ(read.outcome, TwoLaneRead::Outcome::Same) << label;
                continue;
            }
            ASSERT_EQ(read.outcome, TwoLaneRead::Outcome::Ordered) << label;
            EXPECT_EQ(*read.order, inOneGo(c.file, 4, true)) << label;
        }
    }
}

TEST(CatalogInTwoLanes, ALargeFileReadAgainAfterAChangeInEitherHalf)
{
    // Loaded, then changed in its first half, in its second, in its size, and left alone: each
    // load gives the table its bytes give, and the unchanged file keeps the table.
    ScratchDirectory dir;
    WorkingDirectory cwd(dir.path());
    std::string bytes = records("Gear item ", 40000);
    ASSERT_GE(bytes.size(), kTwoLaneCatalogBytes);
    Catalogs catalogs;
    const auto expectAsItsBytes = [&](const char* label) {
        put(dir.path() / "gear.Dat", bytes);
        ProgressLog fromFile;
        loadCatalog(catalogs, CatalogKind::Gear, &fromFile);
        Catalogs reference;
        ClearGrid(reference.gear);
        ProgressLog fromBytes;
        readCatalogBytes(reference.gear, CatalogKind::Gear, bytes, &fromBytes);
        const Grid& loaded = catalogs.gear; // looked at, not changed
        EXPECT_EQ(loaded.rows(), std::as_const(reference.gear).rows()) << label;
        EXPECT_EQ(fromFile.calls, fromBytes.calls) << label;
    };
    expectAsItsBytes("first load");
    bytes[10] = 'A'; // a name in the first half
    expectAsItsBytes("first half changed");
    bytes[bytes.size() - 100] = 'Z';
    expectAsItsBytes("second half changed");
    bytes += "Added\r\n1\r\nA\r\nd\r\n";
    expectAsItsBytes("a record added");
    const std::uint64_t revision = catalogs.gear.revision();
    expectAsItsBytes("unchanged");
    EXPECT_EQ(catalogs.gear.revision(), revision) << "the unchanged file must keep the table";
}

TEST(TwoLanes, StepsMeetAndAFailureStopsBothLanes)
{
    for (const bool threads : {false, true}) {
        // Each lane sees in a step what the other wrote in the step before.
        std::vector<int> seen(2, -1);
        int written[2] = {0, 0};
        const LaneStep steps[] = {
            {[&](int lane) { written[lane] = lane + 10; }},
            {[&](int lane) { seen[lane] = written[1 - lane]; }},
            {[&](int lane) { written[lane] += 100; }, true},
        };
        runInTwoLanes(steps, threads);
        EXPECT_EQ(seen, (std::vector<int>{11, 10}));
        EXPECT_EQ(written[0], 110);
        EXPECT_EQ(written[1], 11) << "a lane-zero step is taken by lane 0 alone";

        // A step that throws in one lane: no later step is taken, and the exception comes out.
        std::atomic<int> later{0};
        const LaneStep failing[] = {
            {[&](int lane) {
                if (lane == 1)
                    throw std::runtime_error("lane 1 failed");
            }},
            {[&](int) { ++later; }},
        };
        EXPECT_THROW(runInTwoLanes(failing, threads), std::runtime_error);
        EXPECT_EQ(later.load(), 0);
    }
}
