// The memory that reading a file costs, for the shapes of file that cost the most per byte: a
// character file of a valid head followed by carriage returns alone (an empty advantage each),
// one whose name line fills the file, and catalogs of millions of tiny records. Each is just
// under its limit (16 MiB for a character file, 64 MiB for a catalog). Every allocation of this
// program is counted; the counters are the most bytes held at once while the file was read and
// put into the character or the catalog table ("peak_per_byte"), and what stays held afterwards
// ("kept_per_byte"), both per byte of the file. A file of empty lines costs what the sheet's
// lists and tables and the undo history's copy of them cost per entry; a real character file
// (bench_character_file) costs a few bytes per byte.
#include "core/catalog/CatalogReader.h"
#include "core/persistence/CharacterDocument.h"
#include "core/persistence/CharacterFile.h"

#include "../tests/core/CountingAllocator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

namespace {

using folio::test::liveBytes;
using folio::test::peakBytes;
namespace fs = std::filesystem;

constexpr std::size_t kCharacterBytes = folio::kMaxCharacterBytes - 1024;
constexpr std::size_t kCatalogBytes = folio::kMaxCatalogBytes - 1024;

// A folder of its own holding one file, removed with it.
class ScratchFile {
public:
    ScratchFile(const char* name, const std::string& bytes)
        : dir_(fs::temp_directory_path() / ("folio-read-memory-" + std::to_string(::getpid())))
    {
        fs::create_directories(dir_);
        path_ = dir_ / name;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    const fs::path& dir() const { return dir_; }
    std::string path() const { return path_.string(); }

private:
    fs::path dir_;
    fs::path path_;
};

// The head of a saved fresh character: its first 32 lines.
std::string characterHead()
{
    const std::string saved = folio::saveCharacterToBytes(folio::Sheet());
    std::size_t end = 0;
    for (int line = 0; line < 32; ++line)
        end = saved.find("\r\n", end) + 2;
    return saved.substr(0, end);
}

// The memory that `read` costs per byte of a file of `bytes` bytes, as counters.
void measure(benchmark::State& state, std::size_t bytes, const std::function<void()>& read)
{
    double peak = 0;
    double kept = 0;
    for (auto _ : state) {
        const std::int64_t before = liveBytes;
        peakBytes = liveBytes;
        std::int64_t after = 0;
        {
            read();
            after = liveBytes;
        }
        peak = static_cast<double>(peakBytes - before) / static_cast<double>(bytes);
        kept = static_cast<double>(after - before) / static_cast<double>(bytes);
    }
    state.counters["peak_per_byte"] = peak;
    state.counters["kept_per_byte"] = kept;
}

// A character file read by the Load command: read whole, then put into the document's sheet.
void characterFile(benchmark::State& state, const std::string& bytes)
{
    const ScratchFile file("Hostile.KSF", bytes);
    auto document = std::make_unique<folio::CharacterDocument>();
    measure(state, bytes.size(), [&] {
        document = std::make_unique<folio::CharacterDocument>();
        document->load(file.path(), document->readFile(file.path()),
                       folio::CharacterDocument::LoadMode::Replace);
    });
}

void BM_CharacterOfEmptyAdvantages(benchmark::State& state)
{
    std::string bytes = characterHead();
    bytes.resize(kCharacterBytes, '\r');
    characterFile(state, bytes);
}

void BM_CharacterOfEmptyGearRows(benchmark::State& state)
{
    std::string bytes = characterHead() + "GEAR\r\n";
    bytes.resize(kCharacterBytes, '\r');
    characterFile(state, bytes);
}

void BM_CharacterOfOneLongName(benchmark::State& state)
{
    std::string bytes = characterHead();
    const std::size_t nameLine = bytes.find("Character Name");
    bytes.insert(nameLine, kCharacterBytes - bytes.size(), 'N');
    characterFile(state, bytes);
}

// A catalog file read by a dialog's activation into its table.
void catalogFile(benchmark::State& state, folio::CatalogKind kind, const std::string& record)
{
    std::string bytes;
    bytes.reserve(kCatalogBytes);
    while (bytes.size() + record.size() <= kCatalogBytes)
        bytes += record;
    const ScratchFile file(folio::catalogDescriptor(kind).fileName, bytes);
    const fs::path start = fs::current_path();
    fs::current_path(file.dir());
    auto catalogs = std::make_unique<folio::Catalogs>();
    measure(state, bytes.size(), [&] {
        catalogs = std::make_unique<folio::Catalogs>();
        folio::loadCatalog(*catalogs, kind);
    });
    fs::current_path(start);
}

void BM_GearCatalogOfTinyRecords(benchmark::State& state)
{
    catalogFile(state, folio::CatalogKind::Gear, "a\r\r\r\r");
}

void BM_AdvantageCatalogOfTinyRecords(benchmark::State& state)
{
    catalogFile(state, folio::CatalogKind::Advantages, "a\r\r\r");
}

void BM_WeaponCatalogOfTinyRecords(benchmark::State& state)
{
    catalogFile(state, folio::CatalogKind::Weapons, "a\r\r\r\r\r\r\r\r\r\r");
}

void BM_GearCatalogOfEmptyRecords(benchmark::State& state)
{
    catalogFile(state, folio::CatalogKind::Gear, "\r\r\r\r");
}

BENCHMARK(BM_CharacterOfEmptyAdvantages)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterOfEmptyGearRows)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CharacterOfOneLongName)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearCatalogOfTinyRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AdvantageCatalogOfTinyRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WeaponCatalogOfTinyRecords)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GearCatalogOfEmptyRecords)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
