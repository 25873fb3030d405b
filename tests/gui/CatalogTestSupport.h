#pragma once
// The working directory of a UI test that reads catalogs: a fresh temporary directory holding
// copies of a catalog fixture, made the working directory for the test's lifetime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace folio::test {

class CatalogDirectory {
public:
    // Copies the four catalog files that exist in tests/data/catalogs/<fixture> (none for an
    // empty fixture name) and changes into the copy.
    explicit CatalogDirectory(std::string_view fixture = "dialogs")
        : previous_(std::filesystem::current_path())
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / "folio-catalogs-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        dir_ = pattern;
        if (!fixture.empty()) {
            const fs::path source = fs::path(FOLIO_TEST_DATA_DIR) / "catalogs" / fixture;
            for (const char* name : {"Advan.dat", "gear.Dat", "Weapon.Dat", "Skills.Dat"})
                if (fs::exists(source / name))
                    fs::copy_file(source / name, dir_ / name);
        }
        fs::current_path(dir_);
    }

    ~CatalogDirectory()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    CatalogDirectory(const CatalogDirectory&) = delete;
    CatalogDirectory& operator=(const CatalogDirectory&) = delete;

    // Replaces a catalog file with `bytes`.
    void write(const char* name, std::string_view bytes) const
    {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    void remove(const char* name) const { std::filesystem::remove(dir_ / name); }

    const std::filesystem::path& path() const noexcept { return dir_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

} // namespace folio::test
