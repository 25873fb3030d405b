#pragma once
// A large gear catalog for the benchmarks: "gear.Dat" with a given number of records in random
// name order (the same records on every run), written into a temporary directory of its own that
// is removed with the object.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

#include <unistd.h>

namespace folio_bench {

class GeneratedCatalog {
public:
    // `tag` names the directory, together with the process id and the number of records.
    GeneratedCatalog(const std::string& tag, int records)
    {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() /
               (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(records));
        fs::create_directories(dir_);
        const char* words[] = {"Field", "Ration",  "Rope", "Lamp",   "Cable",  "Vest",  "Helmet",  "Tent",
                               "Radio", "Scanner", "Kit",  "Filter", "Charge", "Cloak", "Blanket", "Boots"};
        const char* codes[] = {"1/A", "2/A", "3/A", "4/A", "1/B", "2/B", "3/B", "4/B",   "1/C",
                               "2/C", "3/C", "4/C", "1/D", "2/D", "3/D", "4/D", "Custom"};
        std::mt19937 rng(20240601);
        std::string text;
        text.reserve(static_cast<std::size_t>(records) * 110);
        for (int i = 0; i < records; ++i) {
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
            text +=
                "A sturdy piece of field equipment, issued to crews and sold on the frontier markets.\r\n";
        }
        std::ofstream(dir_ / "gear.Dat", std::ios::binary) << text;
        bytes_ = text.size();
    }
    ~GeneratedCatalog()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    GeneratedCatalog(const GeneratedCatalog&) = delete;
    GeneratedCatalog& operator=(const GeneratedCatalog&) = delete;

    // The directory holding "gear.Dat".
    const std::filesystem::path& dir() const { return dir_; }
    // The size of "gear.Dat" in bytes.
    std::size_t bytes() const { return bytes_; }

private:
    std::filesystem::path dir_;
    std::size_t bytes_ = 0;
};

} // namespace folio_bench
