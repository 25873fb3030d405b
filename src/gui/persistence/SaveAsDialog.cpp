#include "gui/persistence/SaveAsDialog.h"

#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/ErrorReport.h"
#include "ui_SaveAsDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace folio {

SaveAsDialog::SaveAsDialog(Windows& windows) : FileDialogForm(windows)
{
    Ui::Form12 form;
    form.setupUi(this);
    useControls(form);
    connect(Edit1, &QLineEdit::textChanged, this, &SaveAsDialog::Edit1Change);
}

void SaveAsDialog::fileSelectionChanged()
{
    Edit1Change();
}

void SaveAsDialog::Edit1Change()
{
    guarded(sheet(), [this] {
        Button1->setText(fileExists(fileName()) ? QStringLiteral("Overwrite") : QStringLiteral("Save"));
    });
}

void SaveAsDialog::Button1Click()
{
    guarded(sheet(), [this] {
        const std::string name = fileName();
        if (!name.empty() && !isFileMask(name) && saveCharacter(sheet(), name, fileSystem()))
            sheet().markSaved();
        hide();
    });
}

} // namespace folio
