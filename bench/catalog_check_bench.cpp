// The catalog check of 10,000-record catalogs of each kind, as a purchase dialog runs it at each
// opening: a clean catalog, and one whose records go one line off near the start (a line deleted
// in the third record), which the check must name once and then read past. Target: a few
// milliseconds a catalog (under 5 ms in a Release build). The reader's time for the same bytes
// (clearing, reading and sorting the table, as a dialog's activation does) is the yardstick.
#include "core/catalog/CatalogCheck.h"
#include "core/catalog/CatalogReader.h"
#include "core/catalog/Catalogs.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using folio::CatalogKind;

constexpr int kRecords = 10000;

const char* const kWords[] = {"Field", "Ration",  "Rope", "Lamp",   "Cable",  "Vest",  "Helmet",  "Tent",
                              "Radio", "Scanner", "Kit",  "Filter", "Charge", "Cloak", "Blanket", "Boots"};
const char* const kCodes[] = {"1/A", "2/A", "3/A", "4/A", "1/B", "2/B", "3/B", "4/B",   "1/C",
                              "2/C", "3/C", "4/C", "1/D", "2/D", "3/D", "4/D", "Custom"};
const char* const kClasses[] = {"Mental", "Social", "Physical", "Athletic"};
const char* const kSkills[] = {"Small Arms", "Gunnery-Ironstrider", "Melee", "Archery"};

// The lines of one record of `kind`, each with its CR LF; every name differs.
std::string record(CatalogKind kind, int i, std::mt19937& rng)
{
    const std::string name =
        std::string(kWords[rng() % 16]) + " " + kWords[rng() % 16] + ", model " + std::to_string(i);
    const std::string description =
        "A sturdy piece of field equipment, issued to crews and sold on the frontier markets.";
    const std::string cost = std::to_string(1 + rng() % 5000);
    const std::string code = kCodes[rng() % 17];
    std::vector<std::string> fields;
    switch (kind) {
    case CatalogKind::Advantages: fields = {name, description, cost}; break;
    case CatalogKind::Gear: fields = {name, cost, code, description}; break;
    case CatalogKind::Weapons:
        fields = {name, kSkills[rng() % 4], "2d6", "4", "10", "18", "12", code, cost, description};
        break;
    case CatalogKind::Skills: fields = {name, description, kClasses[rng() % 4]}; break;
    }
    std::string out;
    for (const std::string& f : fields)
        out += f + "\r\n";
    return out;
}

// A catalog of kRecords records; with `shifted`, the second line of the third record is left out.
std::string catalog(CatalogKind kind, bool shifted)
{
    std::mt19937 rng(20240601);
    std::string text;
    for (int i = 0; i < kRecords; ++i) {
        std::string r = record(kind, i, rng);
        if (shifted && i == 2) {
            const auto first = r.find("\r\n") + 2;
            r.erase(first, r.find("\r\n", first) + 2 - first);
        }
        text += r;
    }
    return text;
}

void checkCatalog(benchmark::State& state, CatalogKind kind, bool shifted)
{
    const std::string bytes = catalog(kind, shifted);
    const std::vector<std::string> skills(std::begin(kSkills), std::end(kSkills));
    std::size_t findings = 0;
    for (auto _ : state) {
        const auto found = folio::checkCatalogBytes(kind, bytes, "catalog", &skills);
        findings = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The reader on the same clean catalog.
void readCatalog(benchmark::State& state, CatalogKind kind)
{
    const std::string bytes = catalog(kind, false);
    folio::Catalogs catalogs;
    folio::Grid& table = folio::catalogTable(catalogs, kind);
    for (auto _ : state) {
        folio::clearTable(table);
        folio::readCatalogBytes(table, kind, bytes);
        benchmark::DoNotOptimize(table.rowCount());
    }
}

// The weapon catalog's file checked as the weapon dialog checks it at each opening: read, with the
// skill catalog read for the names its skills must be; `skillsKnown` false: no weapon's skill is
// in the skill catalog, a warning for every record.
void checkWeaponFile(benchmark::State& state, bool skillsKnown)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("folio-check-bench-" + std::to_string(getpid()));
    std::filesystem::create_directory(folder);
    const auto write = [&](const char* name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    };
    write("Weapon.Dat", catalog(CatalogKind::Weapons, false));
    std::string skills = catalog(CatalogKind::Skills, false);
    if (skillsKnown)
        for (const char* skill : kSkills)
            skills += std::string(skill) + "\r\nPractised.\r\nPhysical\r\n";
    write("Skills.Dat", skills);
    const std::filesystem::path started = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::size_t findings = 0;
    for (auto _ : state)
        findings = folio::checkCatalogFile(CatalogKind::Weapons).size();
    state.counters["findings"] = static_cast<double>(findings);
    std::filesystem::current_path(started);
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(checkWeaponFile, skills_known, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkWeaponFile, skills_unknown, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, advantages_clean, CatalogKind::Advantages, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, advantages_shifted, CatalogKind::Advantages, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, gear_clean, CatalogKind::Gear, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, gear_shifted, CatalogKind::Gear, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, weapons_clean, CatalogKind::Weapons, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, weapons_shifted, CatalogKind::Weapons, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, skills_clean, CatalogKind::Skills, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(checkCatalog, skills_shifted, CatalogKind::Skills, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readCatalog, gear, CatalogKind::Gear)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readCatalog, weapons, CatalogKind::Weapons)->Unit(benchmark::kMillisecond);

} // namespace
