// Saving and loading a large character: 10,000 skill rows, 1,000 gear rows and 1,000 weapon
// rows. Target: each under 30 ms. Loading runs the change rules and appends every row, so it
// must stay linear in the size of the file.
#include "core/persistence/CharacterFile.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using folio::Sheet;

void fillLargeCharacter(Sheet& s)
{
    s.racePriority.set(2);
    s.skillPriority.set(4);
    s.advantages = {"Exceptional Build", "ExtraEdge", "Keen Eyes"};
    s.applyExceptionalAdvantages();
    s.build.set(7);
    s.characterName = "Benchmark Pilot";
    for (int i = 0; i < 1000; ++i)
        s.gear.append({std::to_string(1 + i % 12), "Gear item number " + std::to_string(i)});
    for (int i = 0; i < 1000; ++i)
        s.weapons.append({"Weapon " + std::to_string(i), "Heavy Weapons", "4D6", "30", "90", "180", "4",
                          "3/C", std::to_string(100 + i),
                          "A long description of this weapon and its use in the field"});
    for (int i = 0; i < 10000; ++i) {
        if (i % 10 == 0)
            s.skills.append({"+Package " + std::to_string(i), " ", "8", "", " ", " ", " ", "0"});
        else
            s.skills.append({(i % 10 < 4 ? "-Skill " : "Skill ") + std::to_string(i), "3", "2", "", "Mental",
                             "What this skill lets the character do", "0", "0"});
    }
    s.recalculateRollModifiers();
    s.recalculateTotals();
}

const std::string& largeFile()
{
    static const std::string bytes = [] {
        Sheet s;
        fillLargeCharacter(s);
        return folio::saveCharacterToBytes(s);
    }();
    return bytes;
}

// A folder for the saved files, removed when the program ends.
struct BenchDir {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("folio-bench-" + std::to_string(::getpid()));
    BenchDir() { std::filesystem::create_directories(path); }
    ~BenchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

std::filesystem::path benchDir()
{
    static const BenchDir dir;
    return dir.path;
}

void BM_SaveCharacterToBytes(benchmark::State& state)
{
    Sheet s;
    fillLargeCharacter(s);
    for (auto _ : state)
        benchmark::DoNotOptimize(folio::saveCharacterToBytes(s));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(largeFile().size()));
}
BENCHMARK(BM_SaveCharacterToBytes)->Unit(benchmark::kMillisecond);

// The whole safe save: a new file written, flushed to the disk and renamed over the old one.
void BM_SaveCharacter(benchmark::State& state)
{
    Sheet s;
    fillLargeCharacter(s);
    const std::string path = (benchDir() / "large.KSF").string();
    for (auto _ : state)
        folio::writeCharacterFile(s, path);
}
BENCHMARK(BM_SaveCharacter)->Unit(benchmark::kMillisecond);

void BM_LoadCharacterFromBytes(benchmark::State& state)
{
    const std::string& bytes = largeFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sheet>();
        state.ResumeTiming();
        folio::loadCharacterFromBytes(*s, bytes);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCharacterFromBytes)->Unit(benchmark::kMillisecond);

void BM_LoadCharacter(benchmark::State& state)
{
    const std::string path = (benchDir() / "load.KSF").string();
    {
        Sheet s;
        fillLargeCharacter(s);
        folio::writeCharacterFile(s, path);
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sheet>();
        state.ResumeTiming();
        folio::readCharacterFile(*s, path);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCharacter)->Unit(benchmark::kMillisecond);

// Loading into a sheet that already holds the same large character: the appends go below
// 10,000 rows and must cost no more than into an empty sheet.
void BM_LoadCharacterTwice(benchmark::State& state)
{
    const std::string& bytes = largeFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Sheet>();
        folio::loadCharacterFromBytes(*s, bytes);
        state.ResumeTiming();
        folio::loadCharacterFromBytes(*s, bytes);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadCharacterTwice)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
