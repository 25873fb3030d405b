// Folioforge: a character sheet for the Kolossar role-playing game.
#include "app/ErrorReport.h"
#include "app/Windows.h"
#include "sheet/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    folio::installMessageBoxReporter();
    auto windows = folio::createWindows();
    windows->form1->show();
    windows->form1->activateWindow();
    return QApplication::exec();
}
