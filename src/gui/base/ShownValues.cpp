#include "gui/base/ShownValues.h"

#include "gui/base/Cp1252.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace folio {

void showText(QLabel* label, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (label->text() != t)
        label->setText(t);
}

void showText(QLineEdit* edit, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (edit->text() == t)
        return;
    QSignalBlocker block(edit);
    edit->setText(t);
}

void showText(QPlainTextEdit* memo, const std::string& text)
{
    const QString t = fromCp1252(text);
    if (memo->toPlainText() == t)
        return;
    QSignalBlocker block(memo);
    memo->setPlainText(t);
}

void showTick(QCheckBox* box, bool ticked)
{
    QSignalBlocker block(box);
    box->setChecked(ticked);
}

} // namespace folio
