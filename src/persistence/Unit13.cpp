/*
 * Loads the chosen character file into the shared sheet, then runs the sheet's own change handlers
 * so that the derived values match what was loaded.
 */
#include "persistence/Unit13.h"

#include "app/ErrorReport.h"
#include "persistence/CharacterFile.h"
#include "persistence/FileDialogs.h"
#include "sheet/Sheet.h"
#include "ui_Unit13.h"

namespace folio {

TForm13::TForm13(Windows& windows) : FileDialogForm(windows)
{
    Ui::Form13 form;
    form.setupUi(this);
    useControls(form);
}

void TForm13::Button1Click()
{
    guarded(sheet(), [this] {
        Sheet& s = sheet();
        const std::string name = fileName();
        if (!name.empty() && !isFileMask(name))
            LoadCharacter(s, name, fileSystem());
        // An empty name or a mask skips only the load: the window still closes and the handlers
        // below still run.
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
