#pragma once
// PrintDialog, caption "Print": the printer list, the chosen printer's resolution, the preview and
// printing. The chosen printer's index in the list is the sheet's printer choice (Edit19).
// Controls (PrintDialog.ui): Button5 "View", Button1 "Print", Button3 "Cancel", Button4 "ReFresh";
// Label3 "Printers:" over ListBox1, the installed printers; Label2 "Resolution" (in front of the
// list's bottom edge, last in the form's stacking order) over Edit1 and Edit2, the horizontal and
// vertical resolution in dots per inch, read-only, with Label1 "X" between them; Button6 "PDF..."
// and ComboBox1, the paper of the PDF ("A4", "Letter"); Button7 "Text" and Button8 "Markdown",
// whose menus copy the sheet in that format ("Copy as Text", CopyTextAction; "Copy as Markdown",
// CopyMarkdownAction) or save it ("Save as Text...", SaveTextAction; "Save as Markdown...",
// SaveMarkdownAction).
#include "core/export/SheetExport.h"
#include "gui/base/FormBase.h"
#include "ui_PrintDialog.h"

#include <functional>

namespace folio {

class PrintDialog : public FormBase, public Ui::Form8 {
    Q_OBJECT
public:
    // "PDF...", "Text" and "Markdown" write the sheet through the formats of `exports` of those
    // names.
    PrintDialog(Sheet& sheet, const SheetExports& exports, const WindowRoles& roles);

    // Asks for the file to write in `format`, starting at `suggested` (a folder and a file name);
    // an empty answer cancels. The standard save-file dialog unless replaced (tests).
    std::function<QString(QWidget* parent, const SheetExport& format, const QString& suggested)>
        chooseExportFile;

    // The paper chosen for the PDF.
    PdfPaper pdfPaper() const;

    // The resolution shown when no printer is installed: the sheet's own default.
    static constexpr int kNoPrinterResolution = 300;

    // Keeps the printer choice of the start: the printers are asked for only when the dialog is
    // first opened or its resolution first needed (the print system may be slow to answer).
    void initialize() override;
    // Refills the printer list and shows the resolution of the printer choice.
    void activate() override;
    void setVisible(bool visible) override;
    // The horizontal and vertical resolution texts (Edit1, Edit2); the first time, of the printer
    // chosen at the start, as the dialog would have shown them since.
    std::pair<std::string, std::string> resolutionTexts();

    // Hides the preview when the dialog is closed.
    void z();

public slots:
    void ListBox1Click();
    void Button5Click(); // "View"
    void Button1Click(); // "Print"
    void Button3Click(); // "Cancel"
    void Button4Click(); // "ReFresh"
    void Button6Click(); // "PDF..."
    // The sheet in the format of that name: on the clipboard, or in the file the player chooses.
    void copyAs(const std::string& formatName);
    void saveAs(const std::string& formatName);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Fills the printer list, selects the printer of `choice` and shows its resolution.
    void listPrinters(const std::string& choice);
    // Writes the resolution of the printer at `index` (-1: the default printer) into Edit1 and
    // Edit2, through a printer-service object of its own.
    void showResolution(int index);
    void hidePreview() const;

    const SheetExports& exports_;
    bool filling_ = false; // the list is being filled: its changes are no choice
    bool listed_ = false;  // the printers were asked for
    bool xSized_ = false;  // the "X" has its face
    std::string startChoice_;
};

} // namespace folio
