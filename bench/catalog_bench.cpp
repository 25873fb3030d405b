// Reading and sorting a large gear catalog, against only reading the same file's bytes.
#include "catalog/CatalogReader.h"
#include "catalog/Catalogs.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 100000;

// A gear catalog of kRecords records in random name order, written once per run into a
// directory of its own, removed at exit.
class GeneratedCatalog {
public:
    GeneratedCatalog()
    {
        dir_ = fs::temp_directory_path() / ("folio-catalog-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        const char* words[] = {"Field", "Ration", "Rope", "Lamp", "Cable", "Vest", "Helmet", "Tent",
                               "Radio", "Scanner", "Kit", "Filter", "Charge", "Cloak", "Blanket", "Boots"};
        const char* codes[] = {"1/A", "2/A", "3/A", "4/A", "1/B", "2/B", "3/B", "4/B", "1/C",
                               "2/C", "3/C", "4/C", "1/D", "2/D", "3/D", "4/D", "Custom"};
        std::mt19937 rng(20240601);
        std::string text;
        text.reserve(static_cast<std::size_t>(kRecords) * 110);
        for (int i = 0; i < kRecords; ++i) {
            text += words[rng() % 16];
            text += ' ';
            text += words[rng() % 16];
            text += ", model ";
            text += std::to_string(rng() % 1000000);
            text += "\r\n";
            text += std::to_string(1 + rng() % 5000);
            text += "\r\n";
            text += codes[rng() % 17];
            text += "\r\n";
            text += "A sturdy piece of field equipment, issued to crews and sold on the frontier markets.\r\n";
        }
        std::ofstream(dir_ / "gear.Dat", std::ios::binary) << text;
        bytes_ = text.size();
    }
    ~GeneratedCatalog() { fs::remove_all(dir_); }
    const fs::path& dir() const { return dir_; }
    std::size_t bytes() const { return bytes_; }

private:
    fs::path dir_;
    std::size_t bytes_ = 0;
};

GeneratedCatalog& catalog()
{
    static GeneratedCatalog c;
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

} // namespace

BENCHMARK_MAIN();
