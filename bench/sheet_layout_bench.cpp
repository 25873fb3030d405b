// Building the one-page sheet for a character of 3,000 gear, 3,000 skill and 3,000 weapon rows:
// the preview and the printed page at 300 dpi, drawn on a surface that only counts the operations
// (the counter "ops"), so the figure is the builders' own work.
#include "core/base/Text.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 3000;

// Each call adds one to the count whatever its arguments, so a long text weighs the same as a thin
// rectangle.
class CountingSurface : public folio::DrawingSurface {
public:
    long ops = 0;
    void setPenWidth(int) override { ++ops; }
    void setFontName(const std::string&) override { ++ops; }
    void setFontSize(int) override { ++ops; }
    void rectangle(int, int, int, int) override { ++ops; }
    void textRect(const folio::SheetRect&, int, int, const std::string& text) override
    {
        // Marks the text as used, so the optimizer cannot drop the work of building a string that
        // nothing here reads.
        benchmark::DoNotOptimize(text.data());
        ++ops;
    }
};

class CountingPrinter : public folio::PrinterService {
public:
    CountingSurface page;
    std::vector<std::string> printerNames() override { return {"Office"}; }
    void select(int) override {}
    folio::Resolution resolution() override { return {300, 300}; }
    // Hands out the same surface each time, so the operations of successive documents add up in
    // page.ops until the caller resets it.
    folio::DrawingSurface& beginDoc() override { return page; }
    void endDoc() override {}
};

std::unique_ptr<folio::Sheet> largeSheet()
{
    using folio::toText;
    auto sheet = std::make_unique<folio::Sheet>();
    folio::Sheet& s = *sheet;
    // Lasts until the function returns, after the result has taken over the pointer; s refers to
    // the heap object, which does not move, so the batch still ends on a live sheet.
    folio::Sheet::Batch batch(s);
    for (int r = 0; r < kRows; ++r) {
        const std::string n = toText(r);
        s.gear.append({"1", "Gear " + n});
        s.weapons.append({"Weapon " + n, "Blade", "4", "2", "4", "6", "-", "1/A", "50", ""});
        s.skills.append({"Skill " + n, "3", "2", "", "Mental", "Practised in the field", "0", "0"});
    }
    return sheet;
}

void BM_PreviewSheet(benchmark::State& state)
{
    const auto sheet = largeSheet();
    CountingSurface surface;
    for (auto _ : state) {
        // Reset in each round, so the counter read after the loop is that of one build: three
        // rounds of n operations report n, not 3n.
        surface.ops = 0;
        folio::PreviewSheet(*sheet, surface).buildSheet();
    }
    state.counters["ops"] = static_cast<double>(surface.ops);
}

void BM_PrinterSheet(benchmark::State& state)
{
    const auto sheet = largeSheet();
    CountingPrinter printer;
    // The same 300 as CountingPrinter::resolution(), given as text for both arguments.
    const auto dpi = [] { return std::string("300"); };
    for (auto _ : state) {
        printer.page.ops = 0;
        folio::PrinterSheet(*sheet, printer, dpi, dpi).buildSheet();
    }
    state.counters["ops"] = static_cast<double>(printer.page.ops);
}

} // namespace

BENCHMARK(BM_PreviewSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrinterSheet)->Unit(benchmark::kMillisecond);
