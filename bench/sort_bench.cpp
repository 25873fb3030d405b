// Sorting a catalog-like table (4 columns, no title row) by its name column, byte order.
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"
#include "core/base/Text.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

// Deterministic, random-looking item names ("Vokra Tesh-417"), prices, codes and descriptions.
folio::Grid catalogTable(int rows)
{
    static const char* const syllables[] = {"ka",  "vo",  "tesh", "ril", "mar", "do", "zen", "ul",
                                            "qua", "bri", "sto",  "ny",  "gor", "fe", "lix", "ar"};
    folio::Grid grid{4, 1, false, 0};
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int r = 0; r < rows; ++r) {
        std::string name;
        for (int s = 0; s < 3; ++s)
            name += syllables[next() % 16];
        name[0] = static_cast<char>(name[0] - 32);
        name += " " + folio::toText(static_cast<std::int64_t>(next() % 1000));
        grid.append({name, folio::toText(static_cast<std::int64_t>(next() % 5000)), "2/B",
                     "A piece of field equipment"});
    }
    return grid;
}

class CountingProgress : public folio::SortProgress {
public:
    void reset() override { steps = 0; }
    void advance(std::int64_t n) override { steps += n; }
    std::int64_t steps = 0;
};

void BM_SortGrid(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const folio::Grid unsorted = catalogTable(rows);
    CountingProgress progress;
    folio::Grid grid = unsorted;
    for (auto _ : state) {
        state.PauseTiming();
        grid = unsorted; // the copy and the release of the previous rows stay out of the timing
        state.ResumeTiming();
        folio::sortGrid(grid, 0, &progress, -1);
        benchmark::DoNotOptimize(grid.cell(0, 0).data());
    }
    state.SetComplexityN(rows);
}

} // namespace

BENCHMARK(BM_SortGrid)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
