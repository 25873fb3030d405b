// A table and a list showing a value of 10 MB (a hostile catalog name, a description pasted into a
// character file): one repaint of each must stay within a frame budget (16 ms) as with short values.
#include "core/base/Grid.h"
#include "gui/base/GridModel.h"
#include "gui/catalog/CatalogViews.h"

#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// Argument: the length of the one long value, in bytes.
void BM_TableRepaintWithALongCell(benchmark::State& state)
{
    folio::Grid table{4, 1, true, 1};
    table.setTitles({"Skill", "Level", "Points", "Description"});
    table.append({"Climbing", "3", "30", std::string(static_cast<std::size_t>(state.range(0)), 'd')});
    for (int r = 0; r < 40; ++r)
        table.append({"Skill " + std::to_string(r), "1", "10", "short"});
    folio::GridModel model(table);
    QTableView view;
    view.setModel(&model);
    view.resize(800, 600);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        view.viewport()->repaint();
        QApplication::processEvents();
    }
}

void BM_NameListRepaintWithALongName(benchmark::State& state)
{
    folio::Grid catalog{4, 1, false, 0};
    catalog.append({std::string(static_cast<std::size_t>(state.range(0)), 'n'), "10", "1/A", "long"});
    for (int r = 0; r < 40; ++r)
        catalog.append({"Item " + std::to_string(r), "10", "1/A", "short"});
    folio::NameListModel model(catalog);
    folio::NameList view;
    view.setNames(&model);
    view.resize(300, 600);
    view.show();
    QApplication::processEvents();
    for (auto _ : state) {
        model.refresh();
        view.viewport()->repaint();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_TableRepaintWithALongCell)
    ->ArgName("bytes")
    ->Arg(10)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameListRepaintWithALongName)
    ->ArgName("bytes")
    ->Arg(10)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
