#pragma once
// Small helpers shared by the core tests.
#include "core/base/Grid.h"
#include "core/base/TableRoutines.h"
#include "core/sheet/Sheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace folio::test {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

// Every cell of a column, from row 0.
inline Names column(const Grid& g, int col)
{
    Names out;
    for (int r = 0; r < g.rowCount(); ++r)
        out.push_back(g.cell(col, r));
    return out;
}

// The cells of a column in the data rows (below the title row, if the table has one).
inline Names dataColumn(const Grid& g, int col)
{
    Names out;
    for (int r = g.firstDataRow(); r < g.rowCount(); ++r)
        out.push_back(g.cell(col, r));
    return out;
}

// Lines joined with CR LF, each line ended.
inline std::string crlf(const Names& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// The bytes of a file (empty when it cannot be read).
inline std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes a file with exactly these bytes.
inline void put(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

// The names in a directory.
inline std::set<std::string> entries(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// A sheet in evolution mode with `total` advancement points earned and `used` spent.
inline void toEvolution(Sheet& s, int total, int used = 0)
{
    s.setMode(Mode::Evolution);
    s.setAdvancementUsed(std::to_string(used));
    s.advancementTotal.set(total);
    s.advancementPointsChanged();
}

// The progress display of a sort, counted.
class CountingProgress : public SortProgress {
public:
    void reset() override
    {
        value = 0;
        ++resets;
    }
    void advance(std::int64_t steps) override { value += steps; }
    std::int64_t value = -1;
    int resets = 0;
};

// Every call on the progress display, in order.
class ProgressLog : public SortProgress {
public:
    void reset() override { calls.push_back("reset"); }
    void advance(std::int64_t steps) override { calls.push_back("advance " + std::to_string(steps)); }
    std::vector<std::string> calls;
};

// Makes `dir` the working directory for the scope (catalogs are opened by bare name there).
class WorkingDirectory {
public:
    explicit WorkingDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~WorkingDirectory() { fs::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path previous_;
};

// A scratch directory of the running test's own, removed afterwards.
class ScratchDirectory {
public:
    ScratchDirectory()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() / ("folio-" + std::string(info->test_suite_name()) + "-" +
                                             info->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDirectory() { fs::remove_all(path_); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const fs::path& path() const { return path_; }
    void write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }

private:
    fs::path path_;
};

} // namespace folio::test
