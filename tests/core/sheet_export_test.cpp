// The list of export formats: a format is found by its name or by the suffix of a file name,
// whatever the letter case, and a name the list does not hold finds nothing.
#include "core/export/SheetExport.h"

#include <gtest/gtest.h>

namespace folio {
namespace {

// A format that is only a name and a suffix.
class NamedFormat : public SheetExport {
public:
    NamedFormat(std::string name, std::string suffix) : name_(std::move(name)), suffix_(std::move(suffix)) {}
    std::string name() const override { return name_; }
    std::string suffix() const override { return suffix_; }
    void write(const Sheet&, const std::string&, const ExportOptions&) const override {}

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

} // namespace
} // namespace folio
