#include "gui/persistence/SaveAsDialog.h"

#include "core/persistence/CharacterDocument.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/ErrorReport.h"
#include "ui_SaveAsDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace folio {

SaveAsDialog::SaveAsDialog(CharacterDocument& document, const WindowRoles& roles)
    : FileDialogForm(document, roles)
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
        if (!isFileMask(name))
            document().saveAs(name);
        hide();
    });
}

} // namespace folio
