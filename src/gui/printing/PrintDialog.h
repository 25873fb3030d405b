#pragma once
// PrintDialog, caption "Print": the printer list, the chosen printer's resolution, the preview and
// printing. The chosen printer's index in the list is the sheet's printer choice (Edit19).
#include "gui/base/FormBase.h"
#include "gui/printing/SheetPdf.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace folio {

class PrintDialog : public FormBase {
    Q_OBJECT
public:
    explicit PrintDialog(Windows& windows);

    QPushButton* Button5; // "View"
    QPushButton* Button1; // "Print"
    QPushButton* Button3; // "Cancel"
    QPushButton* Button4; // "ReFresh"
    QLabel* Label3;       // "Printers:"
    QListWidget* ListBox1; // installed printers
    QLabel* Label2;       // "Resolution"
    QLineEdit* Edit1;     // horizontal resolution, dots per inch
    QLabel* Label1;       // "X"
    QLineEdit* Edit2;     // vertical resolution, dots per inch
    QPushButton* Button6; // "PDF..."
    QComboBox* ComboBox1; // paper of the PDF: "A4", "Letter"

    // Asks for the PDF file to write, starting at `suggested` (a folder and a file name); an empty
    // answer cancels. The standard save-file dialog unless replaced (tests).
    std::function<QString(QWidget* parent, const QString& suggested)> choosePdfFile;

    // The paper chosen for the PDF.
    PdfPaper pdfPaper() const;

    // The resolution shown when no printer is installed: the sheet's own default.
    static constexpr int kNoPrinterResolution = 300;

    // Fills the dialog once at start-up, so the resolution fields hold numbers from the start.
    void FormCreate() override;
    // Refills the printer list and shows the resolution of the printer choice.
    void FormActivate() override;

    // Hides the preview when the dialog is closed.
    void z();

public slots:
    void ListBox1Click();
    void Button5Click(); // "View"
    void Button1Click(); // "Print"
    void Button3Click(); // "Cancel"
    void Button4Click(); // "ReFresh"
    void Button6Click(); // "PDF..."

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Writes the resolution of the printer at `index` (-1: the default printer) into Edit1 and
    // Edit2, through a printer-service object of its own.
    void showResolution(int index);

    bool filling_ = false; // the list is being filled: its changes are no choice
};

} // namespace folio
