// The list of export formats: a format is found by its name or by the suffix of a file name,
// whatever the letter case, and a name the list does not hold finds nothing. A format's file is
// written by the safe save.
#include "core/base/Errors.h"
#include "core/export/SheetExport.h"
#include "core/sheet/Sheet.h"

#include "CoreTestSupport.h"
#include "FaultyFileSystem.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace folio {
namespace {

using namespace folio::test;

// A format that is only a name and a suffix.
class NamedFormat : public SheetExport {
public:
    NamedFormat(std::string name, std::string suffix) : name_(std::move(name)), suffix_(std::move(suffix)) {}
    std::string name() const override { return name_; }
    std::string suffix() const override { return suffix_; }
    std::string render(const Sheet&, const ExportOptions&) const override { return "the sheet as " + name_; }

private:
    std::string name_, suffix_;
};

TEST(SheetExports, AFormatIsFoundByItsNameOrSuffixInAnyLetterCase)
{
    SheetExports exports;
    exports.add(std::make_unique<NamedFormat>("PDF", ".pdf"));
    exports.add(std::make_unique<NamedFormat>("Markdown", ".md"));
    const SheetExport* pdf = exports.formats()[0].get();
    const SheetExport* markdown = exports.formats()[1].get();

    EXPECT_EQ(exports.byName("PDF"), pdf);
    EXPECT_EQ(exports.byName("markdown"), markdown);
    EXPECT_EQ(exports.bySuffix(".md"), markdown);
    EXPECT_EQ(exports.bySuffix(".PDF"), pdf);

    EXPECT_EQ(exports.byName("Text"), nullptr);
    EXPECT_EQ(exports.byName(""), nullptr);
    EXPECT_EQ(exports.bySuffix(".txt"), nullptr);
    // A name is no suffix, and a suffix no name.
    EXPECT_EQ(exports.bySuffix("PDF"), nullptr);
    EXPECT_EQ(exports.byName(".pdf"), nullptr);
}

TEST(SheetExport, TheFileIsWholeOrTheOldOneStays)
{
    const fs::path dir = fs::temp_directory_path() / ("folio-export-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "Maren.md").string();
    const NamedFormat markdown("Markdown", ".md");
    put(file, "old");
    FaultyFileSystem full;
    full.failAt = 2; // a write of the new content
    EXPECT_THROW(markdown.write(Sheet(), file, {}, full), FileError);
    EXPECT_EQ(slurp(file), "old");
    EXPECT_EQ(entries(dir), std::set<std::string>{"Maren.md"});
    markdown.write(Sheet(), file, {});
    EXPECT_EQ(slurp(file), "the sheet as Markdown");
    fs::remove_all(dir);
}

} // namespace
} // namespace folio
