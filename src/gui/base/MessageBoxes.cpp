#include "gui/base/MessageBoxes.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace folio {

int execFocused(QMessageBox& box)
{
    // Once the box is up (exec shows it), it is made the active window and its default button
    // gets the focus.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
        if (QPushButton* button = box.defaultButton())
            button->setFocus(Qt::ActiveWindowFocusReason);
    });
    return box.exec();
}

} // namespace folio
