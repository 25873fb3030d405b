#pragma once
// CatalogCheckWindow, caption "Catalog Check": every finding of the check of the four catalog
// files where the program reads them (CatalogCheck.h), one row each: the file, the line, the
// severity and the message, in the order of the catalogs and their lines. It checks again each
// time it becomes the active window (after the player mended a file in an editor) and at "Check
// Again". It is a window of its own beside the fifteen, shown from the main window ("Check
// Catalogs...") and from each purchase dialog's findings line ("Details...").
//
// Controls (CatalogCheckWindow.ui): Summary, the count of errors and warnings; Findings, the
// list; Button1 "Check Again", Button2 "Close".
#include "gui/base/FormBase.h"
#include "ui_CatalogCheckWindow.h"

namespace folio {

class CatalogCheckWindow : public FormBase, public Ui::CatalogCheck {
    Q_OBJECT
public:
    CatalogCheckWindow(Sheet& sheet, const WindowRoles& roles);

    void activate() override;

    // Checks the four catalogs and lists what the check found.
    void checkAll();
};

} // namespace folio
