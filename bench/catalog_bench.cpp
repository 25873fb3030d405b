// Reading and sorting a large gear catalog, against only reading the same file's bytes; and
// reading it again unchanged, as every later activation of the gear dialog does.
#include "catalog/CatalogReader.h"
#include "catalog/Catalogs.h"

#include "GeneratedCatalog.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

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

class Gauge : public folio::SortProgress {
public:
    void reset() override { value = 0; }
    void advance(std::int64_t steps) override { value += steps; }
    std::int64_t value = 0;
};

// Only reading the file's bytes into memory, in one go.
void BM_ReadGearFileBytes(benchmark::State& state)
{
    const std::string path = (catalog().dir() / "gear.Dat").string();
    for (auto _ : state) {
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
