#pragma once
// For the benchmarks that drive the windows: what must be let go while the QApplication still
// lives (windows kept from one benchmark to the next), run by the benchmarks' entry when they end.
#include <functional>
#include <vector>

namespace folio_bench {

inline std::vector<std::function<void()>>& atBenchmarksEnd()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace folio_bench
