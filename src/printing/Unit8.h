#pragma once
// TForm8, caption "Print": the printer list, the chosen printer's resolution, the preview and
// printing. The chosen printer's index in the list is the sheet's printer choice (Edit19).
#include "app/FormBase.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace folio {

class TForm8 : public FormBase {
    Q_OBJECT
public:
    explicit TForm8(Windows& windows);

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
