#include "gui/persistence/SaveAsDialog.h"

#include "core/persistence/CharacterDocument.h"
#include "core/persistence/FileDialogs.h"
#include "gui/base/ErrorReport.h"
#include "ui_SaveAsDialog.h"

#include <QLineEdit>
#include <QPushButton>

#include <utility>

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
        const bool saved = !isFileMask(name) && document().saveAs(name);
        std::function<void()> then = std::exchange(afterSaving_, {});
        hide();
        // The command that asked for the save goes on.
        if (saved && then)
            then();
    });
}

void SaveAsDialog::openThen(std::function<void()> afterSaving)
{
    showFocused();
    afterSaving_ = std::move(afterSaving);
}

void SaveAsDialog::hideEvent(QHideEvent* e)
{
    afterSaving_ = {};
    FileDialogForm::hideEvent(e);
}

} // namespace folio
