#include "gui/persistence/LoadDialog.h"

#include "gui/base/ErrorReport.h"
#include "core/persistence/CharacterFile.h"
#include "core/persistence/FileDialogs.h"
#include "core/sheet/Sheet.h"
#include "ui_LoadDialog.h"

namespace folio {

LoadDialog::LoadDialog(Windows& windows) : FileDialogForm(windows)
{
    Ui::Form13 form;
    form.setupUi(this);
    useControls(form);
}

void LoadDialog::Button1Click()
{
    guarded(sheet(), [this] {
        Sheet& s = sheet();
        const std::string name = fileName();
        if (!name.empty() && !isFileMask(name))
            LoadCharacter(s, name, fileSystem());
        hide();
        // Race, pools, characteristics and points follow the loaded priorities and attributes.
        s.SpinEdit1Change();
        s.SpinEdit2Change();
        s.SpinEdit3Change();
        s.SpinEdit4Change();
        s.SpinEdit5Change();
    });
}

} // namespace folio
