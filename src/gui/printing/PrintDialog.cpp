/*
 * Lets the player choose a printer and see its resolution, and sends the sheet to the preview, the
 * printer, the clipboard or a file. The choice is kept in the sheet as a row index: listPrinters
 * marks the row from it, and ListBox1Click writes it back when the player picks another. Preview
 * and printing go through the window roles, exports through formats looked up by name. Printers
 * are queried late, on activation or when the resolution texts are first wanted, and each query
 * uses a short-lived service object.
 */
#include "gui/printing/PrintDialog.h"

#include "core/base/Text.h"
#include "core/sheet/Sheet.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"
#include "gui/base/Settings.h"
#include "gui/base/WindowRoles.h"
#include "gui/printing/PdfExport.h"
#include "gui/printing/QtPrinterService.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>

namespace folio {

namespace {

// Where the settings keep the folder of the last file written in a format: "pdf/folder",
// "text/folder", "markdown/folder".
QString folderKey(const SheetExport& format)
{
    return QString::fromStdString(format.name()).toLower() + QStringLiteral("/folder");
}

QString askForExportFile(QWidget* parent, const SheetExport& format, const QString& suggested)
{
    const QString name = QString::fromStdString(format.name());
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save Sheet as ") + name, suggested,
                                        name + QStringLiteral(" files (*") +
                                            QString::fromStdString(format.suffix()) + QStringLiteral(")"));
}

// A file name made of the character's name, without the characters that file systems refuse.
QString exportFileName(const QString& characterName, const SheetExport& format)
{
    QString name = characterName.trimmed();
    static const QString refused = QStringLiteral("/\\:*?\"<>|");
    // Each refused or control character becomes one underscore: "Bo: 1/2" saved as PDF suggests
    // "Bo_ 1_2.pdf", and a blank name suggests "Character.pdf".
    for (QChar& c : name)
        if (refused.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return (name.isEmpty() ? QStringLiteral("Character") : name) + QString::fromStdString(format.suffix());
}

} // namespace

PrintDialog::PrintDialog(Sheet& s, const SheetExports& exports, const WindowRoles& roles)
    : FormBase(s, roles), exports_(exports)
{
    setupUi(this);
    // The two captions take the size of their text.
    Label3->adjustSize();
    Label2->adjustSize();
    // Index 1 is Letter and 0 is A4, the order pdfPaper() reads back; the form's items must keep
    // it.
    ComboBox1->setCurrentIndex(defaultPdfPaper() == PdfPaper::Letter ? 1 : 0);
    chooseExportFile = askForExportFile;

    // A choice by mouse or keys, and a click on the list's blank part, choose a printer.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        // listPrinters marks a row itself while filling_ is set; without this test, opening the
        // dialog would store a choice and report the sheet as changed.
        if (!filling_)
            ListBox1Click();
    });
    // A list's mouse events arrive at its viewport, so the filter sits there and not on ListBox1.
    ListBox1->viewport()->installEventFilter(this);
    connect(Button5, &QPushButton::clicked, this, &PrintDialog::Button5Click);
    connect(Button1, &QPushButton::clicked, this, &PrintDialog::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &PrintDialog::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &PrintDialog::Button4Click);
    connect(Button6, &QPushButton::clicked, this, &PrintDialog::Button6Click);

    // One row for each button with a menu. format is both the caption and the name that byName
    // looks up, so it must match the export's own name.
    struct Command {
        QPushButton* button;
        const char* format;
        const char* copyName;
        const char* saveName;
    };
    for (const Command& c : {Command{Button7, "Text", "CopyTextAction", "SaveTextAction"},
                             Command{Button8, "Markdown", "CopyMarkdownAction", "SaveMarkdownAction"}}) {
        auto* menu = new QMenu(c.button);
        menu->setObjectName(QLatin1String(c.format) + QStringLiteral("Menu"));
        // The actions fire long after this loop, so each lambda holds its own copy of the name.
        const std::string format = c.format;
        QAction* copy = menu->addAction(QStringLiteral("Copy as %1").arg(QLatin1String(c.format)));
        copy->setObjectName(QLatin1String(c.copyName));
        connect(copy, &QAction::triggered, this, [this, format] { copyAs(format); });
        QAction* save = menu->addAction(QStringLiteral("Save as %1...").arg(QLatin1String(c.format)));
        save->setObjectName(QLatin1String(c.saveName));
        connect(save, &QAction::triggered, this, [this, format] { saveAs(format); });
        // The menu opens under its button at a click, Enter or Space; a plain button (no menu
        // arrow) fits its caption in every style.
        QPushButton* button = c.button;
        connect(button, &QPushButton::clicked, menu,
                [button, menu] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
    }
}

void PrintDialog::setVisible(bool visible)
{
    // The "X" between the fields, in the form's fixed-pitch face at the size whose character cell
    // is as high as the label: the "X" then stands level with the two fields. (Its face is looked
    // for when the dialog first shows, not at start-up.)
    if (visible && !xSized_) {
        xSized_ = true;
        QFont face = Label1->font();
        face.setStyleHint(QFont::TypeWriter);
        // Tries pixel sizes downward from the label's height and stops at the first whose line
        // fits. For a label 20 high, a face that is 23 high at size 20 is tried at 19, 18 and so
        // on until its line is 20 or less.
        for (int pixels = Label1->height(); pixels > 1; --pixels) {
            face.setPixelSize(pixels);
            if (QFontMetrics(face).height() <= Label1->height())
                break;
        }
        Label1->setFont(face);
    }
    FormBase::setVisible(visible);
}

void PrintDialog::initialize()
{
    // No resolution is known before the printers are asked for.
    Edit1->clear();
    Edit2->clear();
    // A copy, so the first listing from resolutionTexts uses the printer of the start even if the
    // sheet's choice has changed since.
    startChoice_ = sheet().printerChoice;
}

std::pair<std::string, std::string> PrintDialog::resolutionTexts()
{
    // After any listing the fields already hold a resolution, and that one is returned without
    // asking the printers again.
    if (!listed_)
        listPrinters(startChoice_);
    return {toCp1252(Edit1->text()), toCp1252(Edit2->text())};
}

void PrintDialog::showResolution(int index)
{
    // A service object of the dialog's own, released at the end of the query.
    const std::unique_ptr<PrinterService> service = makePrinterService();
    // The platform's service throws from select when no printer is installed, so the names are
    // checked first and 300 by 300 stands.
    Resolution r{kNoPrinterResolution, kNoPrinterResolution};
    if (!service->printerNames().empty()) {
        service->select(index);
        r = service->resolution();
    }
    Edit1->setText(QString::number(r.horizontal));
    Edit2->setText(QString::number(r.vertical));
}

void PrintDialog::activate()
{
    listPrinters(sheet().printerChoice);
}

void PrintDialog::listPrinters(const std::string& choice)
{
    // Set before the query, so that a failure below does not make resolutionTexts ask the printers
    // again.
    listed_ = true;
    const std::unique_ptr<PrinterService> service = makePrinterService();
    const std::vector<std::string> names = service->printerNames();
    {
        // Silent while the rows are replaced: a selection lost by clearing must not be stored as
        // the choice -1.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        for (const std::string& name : names)
            ListBox1->addItem(fromCp1252(name));
        ListBox1->setCurrentRow(-1);
    }

    const int index = toIntLenient(choice, 0);
    showResolution(index);
    // A choice of -1 means the default printer: its resolution is shown, but no row is marked.
    if (index >= 0 && index < ListBox1->count()) {
        // The list's signals are live again here, so this flag is what keeps the marked row from
        // counting as the player's choice.
        filling_ = true;
        ListBox1->setCurrentRow(index);
        filling_ = false;
    }
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a left release on no item counts, which the list itself does not report as a choice
        // of printer.
        if (mouse->button() == Qt::LeftButton && !ListBox1->indexAt(mouse->position().toPoint()).isValid()) {
            // With the signals blocked, clearing the selection does not trigger ListBox1Click, and
            // the direct call below runs it just once.
            const QSignalBlocker quiet(ListBox1);
            ListBox1->clearSelection();
            ListBox1->setCurrentRow(-1);
            ListBox1Click();
        }
    }
    return FormBase::eventFilter(watched, event);
}

void PrintDialog::ListBox1Click()
{
    guarded(sheet(), [this] {
        const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
        // No selection gives -1, which the platform's printer service takes as the default
        // printer.
        const int index = selected.isEmpty() ? -1 : ListBox1->row(selected.front());
        sheet().printerChoice = toText(index);
        sheet().changed();
        // Comes after the choice is stored, so a printer that cannot be queried still remains the
        // chosen one.
        showResolution(index);
    });
}

void PrintDialog::Button5Click()
{
    guarded(sheet(), [this] { roles().previewSheet(); });
}

void PrintDialog::Button1Click()
{
    guarded(sheet(), [this] { roles().printSheet(); });
}

void PrintDialog::Button3Click()
{
    guarded(sheet(), [this] {
        // hide() does not pass through closeEvent, so the preview has to be hidden separately
        // here.
        hide();
        hidePreview();
    });
}

void PrintDialog::Button4Click()
{
    // The stored choice is a position, not a name: once printers are added or removed, the same
    // index may mark a different printer.
    guarded(sheet(), [this] { activate(); });
}

PdfPaper PrintDialog::pdfPaper() const
{
    // Any index but 1, including -1 for no selection, gives A4.
    return ComboBox1->currentIndex() == 1 ? PdfPaper::Letter : PdfPaper::A4;
}

void PrintDialog::Button6Click()
{
    saveAs("PDF");
}

// The name must be one that exports_ holds. The result goes to the clipboard as text, which suits
// the Text and Markdown formats the menus pass.
void PrintDialog::copyAs(const std::string& formatName)
{
    guarded(sheet(), [this, &formatName] {
        QGuiApplication::clipboard()->setText(QString::fromStdString(
            exports_.byName(formatName)->render(sheet(), ExportOptions{.paper = pdfPaper()})));
    });
}

void PrintDialog::saveAs(const std::string& formatName)
{
    guarded(sheet(), [this, &formatName] {
        const SheetExport& format = *exports_.byName(formatName);
        // Until a file has been saved in this format, the dialog starts in the working directory.
        const QString folder = setting(folderKey(format), QDir::currentPath()).toString();
        const QString suggested =
            QDir(folder).filePath(exportFileName(fromCp1252(sheet().characterName), format));
        const QString fileName = chooseExportFile(this, format, suggested);
        if (fileName.isEmpty())
            return;
        format.write(sheet(), QFile::encodeName(fileName).toStdString(), ExportOptions{.paper = pdfPaper()});
        // Remembered only once the file is written there.
        setSetting(folderKey(format), QFileInfo(fileName).absolutePath());
    });
}

void PrintDialog::z()
{
    hidePreview();
}

void PrintDialog::hidePreview() const
{
    // The role may have no window, and then there is nothing to hide.
    if (FormBase* preview = roles().window(WindowRole::PrintPreview))
        preview->hide();
}

void PrintDialog::closeEvent(QCloseEvent* event)
{
    guarded(sheet(), [this] { z(); });
    FormBase::closeEvent(event);
}

} // namespace folio
