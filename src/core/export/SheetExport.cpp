/*
 * Turns a sheet into a file and finds a format by name or suffix. The whole content is rendered
 * before the file system is touched, so a failed render leaves the target file as it was. Lookups
 * compare whole texts, and the format added first wins.
 */
#include "core/export/SheetExport.h"

#include "core/base/Text.h"
#include "core/persistence/SafeSave.h"

namespace folio {

void SheetExport::write(const Sheet& sheet, const std::string& path, const ExportOptions& options,
                        FileSystem& fs) const
{
    writeFileSafely(fs, path, render(sheet, options));
}

void SheetExports::add(std::unique_ptr<SheetExport> format)
{
    formats_.push_back(std::move(format));
}

const SheetExport* SheetExports::byName(std::string_view name) const
{
    for (const auto& format : formats_)
        if (equalsIgnoreCase(format->name(), name))
            return format.get();
    return nullptr;
}

const SheetExport* SheetExports::bySuffix(std::string_view suffix) const
{
    for (const auto& format : formats_)
        if (equalsIgnoreCase(format->suffix(), suffix))
            return format.get();
    return nullptr;
}

} // namespace folio
