// Reading and sorting a large gear catalog, against only reading the same file's bytes; the
// reader's work beyond the read (in one lane and in two), and a comparison sort of the names for
// scale; and reading it again unchanged, as every later activation of the gear dialog does.
#include "catalog/CatalogLanes.h"
#include "catalog/CatalogReader.h"
#include "catalog/CatalogRecords.h"
#include "catalog/Catalogs.h"
#include "catalog/TwoLanes.h"

#include "GeneratedCatalog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using folio_bench::GeneratedCatalog;
constexpr int kRecords = folio_bench::kGeneratedRecords;

// The catalog, written once per run, removed at exit.
GeneratedCatalog& catalog()
{
    static GeneratedCatalog c("folio-catalog-bench");
    return c;
}

// The catalog file's bytes, read once into memory.
std::string catalogBytes()
{
    std::ifstream in(catalog().dir() / "gear.Dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Gauge : public folio::SortProgress {
public:
    void reset() override { value = 0; }
    void advance(std::int64_t steps) override { value += steps; }
    std::int64_t value = 0;
};

// Only reading the file's bytes into memory, in one go.
void readFileBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot open the generated catalog");
    struct stat st {};
    ::fstat(fd, &st);
    std::string bytes(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t length = 0;
    for (ssize_t n; (n = ::read(fd, bytes.data() + length, bytes.size() - length)) > 0;)
        length += static_cast<std::size_t>(n);
    ::close(fd);
    bytes.resize(length);
    benchmark::DoNotOptimize(bytes.data());
}

void BM_ReadGearFileBytes(benchmark::State& state)
{
    const std::string path = (catalog().dir() / "gear.Dat").string();
    for (auto _ : state)
        readFileBytes(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(catalog().bytes()));
}
BENCHMARK(BM_ReadGearFileBytes)->Unit(benchmark::kMillisecond);

// Loading the catalog as the gear dialog does: clear the table, read "gear.Dat" from the
// working directory, sort by name with the progress gauge.
void BM_ReadAndSortGearCatalog(benchmark::State& state)
{
    const fs::path previous = fs::current_path();
    fs::current_path(catalog().dir());
    folio::Catalogs catalogs;
    Gauge gauge;
    for (auto _ : state) {
        folio::loadCatalog(catalogs.gear, folio::CatalogKind::Gear, &gauge);
        benchmark::DoNotOptimize(catalogs.gear.rowCount());
    }
    fs::current_path(previous);
    if (catalogs.gear.rowCount() != kRecords)
        state.SkipWithError("wrong record count");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(catalog().bytes()));
}
BENCHMARK(BM_ReadAndSortGearCatalog)->Unit(benchmark::kMillisecond);

// Both of the above in turn, so the two are timed while the machine runs at the same speed (its
// speed here may change by half within minutes): the time shown is the load's; the counters give
// the mean time of each and how many times the read the load takes (`times_the_read`).
void BM_ReadAndSortAgainstReadOnly(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::string path = (catalog().dir() / "gear.Dat").string();
    const fs::path previous = fs::current_path();
    fs::current_path(catalog().dir());
    folio::Catalogs catalogs;
    Gauge gauge;
    double readSeconds = 0;
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        readFileBytes(path);
        const auto read = Clock::now();
        folio::loadCatalog(catalogs.gear, folio::CatalogKind::Gear, &gauge);
        benchmark::DoNotOptimize(catalogs.gear.rowCount());
        const auto loaded = Clock::now();
        readSeconds += std::chrono::duration<double>(read - start).count();
        const double load = std::chrono::duration<double>(loaded - read).count();
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    fs::current_path(previous);
    if (catalogs.gear.rowCount() != kRecords)
        state.SkipWithError("wrong record count");
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1000 * readSeconds / iterations;
    state.counters["load_ms"] = 1000 * loadSeconds / iterations;
    state.counters["times_the_read"] = readSeconds > 0 ? loadSeconds / readSeconds : 0;
}
BENCHMARK(BM_ReadAndSortAgainstReadOnly)->Unit(benchmark::kMillisecond)->UseManualTime();

// A comparison sort alone: only sorting the 100,000 names, held as their first 24 bytes packed into
// three big-endian words beside the record number, already in memory, with std::sort. No reading,
// no splitting into lines, no cells. The reader orders the names by a radix sort instead.
void BM_SortNamePrefixesOnly(benchmark::State& state)
{
    struct Key {
        std::array<std::uint64_t, 3> words;
        std::uint32_t record;
    };
    std::vector<Key> unsorted;
    {
        folio::Catalogs catalogs;
        const fs::path previous = fs::current_path();
        fs::current_path(catalog().dir());
        folio::loadCatalog(catalogs.gear, folio::CatalogKind::Gear);
        fs::current_path(previous);
        for (int r = 0; r < catalogs.gear.rowCount(); ++r) {
            const std::string& name = catalogs.gear.cell(0, r);
            char bytes[24] = {};
            std::memcpy(bytes, name.data(), std::min<std::size_t>(name.size(), sizeof bytes));
            Key key{{}, static_cast<std::uint32_t>(r)};
            for (std::size_t w = 0; w < 3; ++w)
                for (std::size_t i = 0; i < 8; ++i)
                    key.words[w] = (key.words[w] << 8) | static_cast<unsigned char>(bytes[w * 8 + i]);
            unsorted.push_back(key);
        }
        // The table comes sorted: back into a random order, as the file holds its records.
        std::shuffle(unsorted.begin(), unsorted.end(), std::mt19937(7));
    }
    std::vector<Key> keys;
    for (auto _ : state) {
        keys = unsorted;
        std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
            return a.words != b.words ? a.words < b.words : a.record < b.record;
        });
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(BM_SortNamePrefixesOnly)->Unit(benchmark::kMillisecond);

// The reader's work beyond reading the bytes, on the bytes already in memory: finding the records
// and their names, and putting the names in order (no table). Compare with BM_ReadGearFileBytes.
void BM_IndexAndOrderNamesOnly(benchmark::State& state)
{
    const std::string bytes = catalogBytes();
    for (auto _ : state) {
        folio::RecordIndex index = folio::indexRecords(bytes, 4);
        const std::vector<std::uint32_t> order = folio::sortedByName(bytes, std::move(index.names));
        benchmark::DoNotOptimize(order.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_IndexAndOrderNamesOnly)->Unit(benchmark::kMillisecond);

// The same work as the reader does it on a large file, in two lanes (two threads where the machine
// has two processors): each lane finds the records of half the bytes, and the names are ordered
// with the work shared out. Compare with BM_IndexAndOrderNamesOnly.
void BM_IndexAndOrderNamesInTwoLanes(benchmark::State& state)
{
    const std::string bytes = catalogBytes();
    for (auto _ : state) {
        const folio::CatalogOrder order = folio::orderCatalogInTwoLanes(bytes, 4, true, folio::twoLanesRunTogether());
        benchmark::DoNotOptimize(order.starts.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_IndexAndOrderNamesInTwoLanes)->Unit(benchmark::kMillisecond);

// Loading the catalog as the gear dialog does when it becomes active again on the unchanged file:
// the file is read and compared with the bytes of the last read, and the table is kept.
void BM_ReadUnchangedGearCatalogAgain(benchmark::State& state)
{
    const fs::path previous = fs::current_path();
    fs::current_path(catalog().dir());
    folio::Catalogs catalogs;
    Gauge gauge;
    folio::loadCatalog(catalogs, folio::CatalogKind::Gear, &gauge);
    for (auto _ : state) {
        folio::loadCatalog(catalogs, folio::CatalogKind::Gear, &gauge);
        benchmark::DoNotOptimize(catalogs.gear.rowCount());
    }
    fs::current_path(previous);
    if (catalogs.gear.rowCount() != kRecords)
        state.SkipWithError("wrong record count");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(catalog().bytes()));
}
BENCHMARK(BM_ReadUnchangedGearCatalogAgain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
