// The print dialog, the preview window and printing, with made-up printers and with the platform's.
#include "../core/PrintTestSupport.h"
#include "UiTestSupport.h"
#include "core/printing/SheetLayout.h"
#include "core/sheet/Sheet.h"
#include "gui/printing/PrintDialog.h"
#include "gui/printing/PrintPreviewWindow.h"
#include "gui/printing/QtPrinterService.h"
#include "gui/printing/SheetPrinter.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

namespace folio::test {
namespace {

// Dark pixels of the preview in the rectangle x1..x2-1, y1..y2-1.
int darkPixels(const QImage& image, int x1, int y1, int x2, int y2)
{
    int n = 0;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

// The program with two made-up printers installed: a 300 x 300 and a 600 x 300 one.
class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system.printers = {{"Office Laser", {300, 300}}, {"Wide Plotter", {600, 300}}};
        previous = setPrinterServiceFactory([this] { return std::make_unique<FakePrinterService>(system); });
        {
            // start-up may miss "Skills.Dat" in the test's working directory; nothing else may fail
            ErrorRecorder startup;
            windows = createWindows();
            for (const std::string& message : startup.messages)
                EXPECT_TRUE(message.starts_with("File not found: ")) << message;
        }
        main = windows->mainWindow.get();
        dialog = windows->printDialog.get();
        preview = windows->printPreview.get();
        main->show();
        QApplication::processEvents();
        // The player opens the dialog ("Print" on the main window): it asks for the printers.
        control<QPushButton>(main, "Button2")->click();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        windows.reset();
        setPrinterServiceFactory(std::move(previous));
    }

    void choose(int row) { dialog->ListBox1->setCurrentRow(row); }

    FakePrintSystem system;
    PrinterServiceFactory previous;
    std::unique_ptr<Windows> windows;
    MainWindow* main = nullptr;
    PrintDialog* dialog = nullptr;
    PrintPreviewWindow* preview = nullptr;
};

TEST_F(PrintDialogTest, ControlsStandWhereTheDialogLaysThemOut)
{
    EXPECT_EQ(dialog->windowTitle(), "Print");
    EXPECT_EQ(dialog->size(), QSize(282, 187));
    struct Button {
        const char* name;
        const char* caption;
        int top;
    };
    for (const Button& b :
         {Button{"Button5", "View", 8}, Button{"Button1", "Print", 32}, Button{"Button3", "Cancel", 56},
          Button{"Button4", "ReFresh", 80}, Button{"Button6", "PDF...", 104}}) {
        auto* button = control<QPushButton>(dialog, b.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), b.caption);
        EXPECT_EQ(button->geometry(), QRect(16, b.top, 75, 24)) << b.name; // one under the other
    }
    EXPECT_EQ(control<QListWidget>(dialog, "ListBox1")->geometry(), QRect(112, 16, 121, 72));
    EXPECT_EQ(control<QLineEdit>(dialog, "Edit1")->geometry(), QRect(112, 104, 49, 21));
    EXPECT_EQ(control<QLineEdit>(dialog, "Edit2")->geometry(), QRect(200, 104, 49, 21));
    EXPECT_TRUE(dialog->Edit1->isReadOnly());
    EXPECT_TRUE(dialog->Edit2->isReadOnly());
    EXPECT_EQ(dialog->ListBox1->selectionMode(), QAbstractItemView::SingleSelection);
    struct Label {
        const char* name;
        const char* caption;
        QPoint at;
    };
    for (const Label& l : {Label{"Label3", "Printers:", {112, 0}}, Label{"Label2", "Resolution", {112, 88}},
                           Label{"Label1", "X", {170, 96}}}) {
        auto* label = control<QLabel>(dialog, l.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), l.caption);
        EXPECT_EQ(label->pos(), l.at) << l.name;
    }
    // The "X" between the fields: a fixed-pitch face (Courier New or its stand-in) whose
    // character cell is 40 pixels high.
    const QFont x = dialog->Label1->font();
    EXPECT_TRUE(QFontInfo(x).fixedPitch());
    EXPECT_LE(QFontMetrics(x).height(), 40);
    EXPECT_GE(QFontMetrics(x).height(), 38);
    EXPECT_EQ(dialog->Label1->height(), 40);
}

TEST(PrintDialogStart, StartUpAsksThePrintSystemNothingAndPrintingAsksIt)
{
    // The print system may be slow to answer: it is asked when the dialog is first opened, or
    // when a sheet is printed without it (the command line), with the printer chosen at the start.
    FakePrintSystem system;
    system.printers = {{"Office Laser", {300, 300}}, {"Wide Plotter", {600, 300}}};
    PrinterServiceFactory previous =
        setPrinterServiceFactory([&system] { return std::make_unique<FakePrinterService>(system); });
    std::unique_ptr<Windows> windows;
    {
        ErrorRecorder startup; // "Skills.Dat" may be missing here
        windows = createWindows();
    }
    windows->mainWindow->show();
    QApplication::processEvents();
    EXPECT_EQ(system.services, 0);
    windows->sheet.printerChoice = "1"; // chosen after the start: the start's choice counts
    EXPECT_EQ(windows->printResolution(), std::make_pair(std::string("300"), std::string("300")));
    EXPECT_GT(system.services, 0);
    windows.reset();
    setPrinterServiceFactory(std::move(previous));
}

TEST_F(PrintDialogTest, OpeningFillsTheListAndTheResolutionOfTheChosenPrinter)
{
    ASSERT_EQ(dialog->ListBox1->count(), 2);
    EXPECT_EQ(dialog->ListBox1->item(1)->text(), "Wide Plotter");
    EXPECT_EQ(dialog->ListBox1->currentRow(), 0);
    EXPECT_EQ(dialog->Edit1->text(), "300");
    EXPECT_EQ(dialog->Edit2->text(), "300");
    EXPECT_EQ(windows->sheet.printerChoice, "0");
}

TEST_F(PrintDialogTest, ChoosingThePlotterStoresItsIndexShowsItsResolutionAndPrintsOnIt)
{
    choose(1);
    EXPECT_EQ(windows->sheet.printerChoice, "1");
    EXPECT_EQ(control<QLineEdit>(main, "Edit19")->text(), "1");
    EXPECT_EQ(dialog->Edit1->text(), "600");
    EXPECT_EQ(dialog->Edit2->text(), "300");

    dialog->Button1->click();
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_EQ(system.jobs[0]->printer, 1);
    EXPECT_TRUE(system.jobs[0]->ended);
    EXPECT_TRUE(system.jobs[0]->page.hasRect({1791, 250, 2791, 520})); // construction box, 600 x 300

    dialog->Button1->click();
    EXPECT_EQ(system.jobs.size(), 2u); // a job per click

    // The choice survives the preview coming and going and the dialog's activation.
    dialog->Button5->click();
    dialog->activate();
    EXPECT_EQ(dialog->ListBox1->currentRow(), 1);
    EXPECT_EQ(windows->sheet.printerChoice, "1");
    EXPECT_EQ(dialog->Edit1->text(), "600");
}

TEST_F(PrintDialogTest, AClickThatLeavesNoPrinterHighlightedChoosesTheDefault)
{
    system.defaultIndex = 1;
    dialog->ListBox1->clearSelection();
    EXPECT_EQ(windows->sheet.printerChoice, "-1");
    EXPECT_EQ(dialog->Edit1->text(), "600");
    dialog->activate();
    EXPECT_EQ(dialog->ListBox1->currentRow(), -1);
}

TEST_F(PrintDialogTest, RefreshShowsAPrinterAddedMeanwhile)
{
    system.printers.push_back({"Label Printer", {203, 203}});
    dialog->Button4->click();
    ASSERT_EQ(dialog->ListBox1->count(), 3);
    EXPECT_EQ(dialog->ListBox1->item(2)->text(), "Label Printer");
}

TEST_F(PrintDialogTest, AStoredChoiceBeyondTheListIsReportedAndTheFieldsKeepTheirText)
{
    ErrorRecorder errors;
    windows->sheet.printerChoice = "5";
    dialog->Button4->click();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Printer index out of range");
    EXPECT_EQ(dialog->Edit1->text(), "300");

    dialog->Button1->click();
    EXPECT_EQ(errors.messages.size(), 2u);
    EXPECT_TRUE(system.jobs.empty());
}

// A queue that refuses jobs, and a print system that refuses the finished page, are reported in
// the program's error box; nothing counts as printed, and the dialog stays usable.
TEST_F(PrintDialogTest, APrintSystemThatRefusesTheJobIsReportedNotPassedOverInSilence)
{
    ErrorRecorder errors;
    system.notAccepting = {"Office Laser"};
    dialog->Button1->click();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "Printer \"Office Laser\" is not accepting jobs");
    EXPECT_TRUE(system.jobs.empty());

    system.handOverFailure = "Destination \"Wide Plotter\" is not accepting jobs.";
    choose(1);
    dialog->Button1->click();
    ASSERT_EQ(errors.messages.size(), 2u);
    EXPECT_EQ(errors.messages[1],
              "Printing failed on \"Wide Plotter\": Destination \"Wide Plotter\" is not accepting jobs.");
    ASSERT_EQ(system.jobs.size(), 1u);
    EXPECT_FALSE(system.jobs[0]->ended);

    // Once the print system takes jobs again, the next click prints.
    system.handOverFailure.clear();
    dialog->Button1->click();
    EXPECT_EQ(errors.messages.size(), 2u);
    ASSERT_EQ(system.jobs.size(), 2u);
    EXPECT_TRUE(system.jobs[1]->ended);
    EXPECT_EQ(dialog->Edit1->text(), "600");
}

TEST_F(PrintDialogTest, CancelAndCloseHideThePreview)
{
    dialog->showFocused();
    dialog->Button5->click();
    EXPECT_TRUE(preview->isVisible());
    dialog->Button3->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(preview->isVisible());

    // The main window's "Print" brings the dialog back with the printers of the moment.
    system.printers.push_back({"Label Printer", {203, 203}});
    control<QPushButton>(main, "Button2")->click();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->ListBox1->count(), 3);
    EXPECT_EQ(dialog->ListBox1->currentRow(), 0);

    dialog->Button5->click();
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(preview->isVisible());
}

// The preview draws the sheet as it stands each time it is opened, on a clean window, and hides as
// soon as another window becomes active.
TEST_F(PrintDialogTest, PreviewDrawsTheSheetOfTheMomentAndHidesWhenLeft)
{
    Sheet& s = windows->sheet;
    dialog->showFocused();
    QApplication::processEvents();
    s.advantages = {"Exceptional Reflexes", "Tough as Nails", "Night Owl"};
    dialog->Button5->click();
    QApplication::processEvents();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_GT(darkPixels(preview->canvas(), 221, 176, 329, 184), 20); // the third advantage, y 175

    dialog->activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(preview->isVisible());
    EXPECT_TRUE(dialog->isVisible());

    // One advantage fewer: its line is gone from the next preview, not left over from the last.
    s.advantages.pop_back();
    dialog->Button5->click();
    QApplication::processEvents();
    ASSERT_TRUE(preview->isVisible());
    EXPECT_EQ(darkPixels(preview->canvas(), 221, 176, 329, 184), 0);
    EXPECT_GT(darkPixels(preview->canvas(), 221, 166, 329, 174), 20);

    // Drawing changes nothing on the sheet.
    EXPECT_EQ(s.advantages.size(), 2u);
    EXPECT_EQ(s.printerChoice, "0");
}

TEST_F(PrintDialogTest, PreviewDrawsACharacterSheet)
{
    Sheet& s = windows->sheet;
    s.characterName = "Kestrel Vane";
    s.advantages = {"Exceptional Reflexes", "An advantage with a name of forty chars"};
    s.skills.append({"Gunnery/Ironstrider", "3", "", "7", "", "", "", "1"});
    s.weapons.append({"Laser Rifle", "Small Arms", "5", "10", "20", "30", "20"});
    s.gear.append({"1", "Field Kit"});

    dialog->Button5->click();
    const QImage& image = preview->canvas();
    ASSERT_EQ(image.size(), QSize(592, 728));
    EXPECT_EQ(preview->size(), QSize(592, 728));
    EXPECT_TRUE(preview->windowFlags() & Qt::FramelessWindowHint);

    // Box outlines: the name box's corner and the skill box's right edge.
    EXPECT_LT(qGray(image.pixel(40, 30)), 128);
    EXPECT_LT(qGray(image.pixel(559, 200)), 128);
    EXPECT_GT(qGray(image.pixel(560, 200)), 128);
    // Text inside the boxes: the name, the attributes, the skill line, the weapon line, the gear.
    EXPECT_GT(darkPixels(image, 42, 32, 299, 48), 50);
    EXPECT_GT(darkPixels(image, 31, 86, 189, 134), 100);
    EXPECT_GT(darkPixels(image, 361, 91, 549, 99), 20);
    EXPECT_GT(darkPixels(image, 231, 481, 539, 489), 20);
    EXPECT_GT(darkPixels(image, 31, 381, 189, 389), 10);
    // Nothing outside the sheet.
    EXPECT_EQ(darkPixels(image, 0, 0, 592, 29), 0);
    EXPECT_EQ(darkPixels(image, 561, 0, 592, 728), 0);
    EXPECT_EQ(darkPixels(image, 0, 707, 592, 728), 0);
    // The long advantage name is cut at its rectangle's right edge (x 330), inside the box.
    EXPECT_EQ(darkPixels(image, 330, 166, 334, 174), 0);
    EXPECT_GT(darkPixels(image, 220, 166, 330, 174), 20);
}

// The platform's printers, where the machine has any: a job is laid out on the paper the printer
// is set up for (a queue set to US Letter gets a Letter page, not the toolkit's A4), with sheet
// coordinates from the printable area's corner, whatever the printer's margins.
TEST(PlatformPrinters, AJobUsesThePaperOfItsPrinter)
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty())
        GTEST_SKIP() << "no printer is installed here";
    for (const QPrinterInfo& info : printers) {
        const QPageSize paper = info.defaultPageSize();
        if (!paper.isValid())
            continue;
        QPrinter printer(info, QPrinter::HighResolution);
        usePrinterDefaults(printer, info);
        EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(paper))
            << info.printerName().toStdString() << ": "
            << printer.pageLayout().pageSize().name().toStdString() << " instead of "
            << paper.name().toStdString();
        EXPECT_FALSE(printer.fullPage());
        // The page's origin is the corner of the printer's printable area.
        EXPECT_EQ(printer.pageLayout().margins(), printer.pageLayout().minimumMargins())
            << info.printerName().toStdString();
    }
}

// The platform's printer service on a machine without a printer.
class NoPrinterTest : public ProgramTest {
protected:
    void SetUp() override
    {
        if (!makePlatformPrinterService()->printerNames().empty())
            GTEST_SKIP() << "a printer is installed here";
        ProgramTest::SetUp();
    }
};

TEST_F(NoPrinterTest, DialogShowsAnEmptyListAndPrintingReportsThatThereIsNoPrinter)
{
    PrintDialog* dialog = windows->printDialog.get();
    dialog->showFocused();
    QApplication::processEvents();
    EXPECT_EQ(dialog->ListBox1->count(), 0);
    EXPECT_EQ(dialog->Edit1->text(), "300");
    EXPECT_EQ(dialog->Edit2->text(), "300");

    ErrorRecorder errors;
    dialog->Button1->click();
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(errors.messages[0], "There is no printer installed");

    // The preview needs no printer.
    dialog->Button5->click();
    EXPECT_GT(darkPixels(windows->printPreview->canvas(), 20, 30, 561, 707), 1000);
    EXPECT_TRUE(errors.messages.size() == 1u);
}

} // namespace
} // namespace folio::test
