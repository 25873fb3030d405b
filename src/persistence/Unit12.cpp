/*
 * Saves the character under the name chosen in the dialog, and words the button by whether that
 * file already exists, so the user sees before clicking that a file would be replaced.
 */
#include "persistence/Unit12.h"

#include "app/ErrorReport.h"
#include "persistence/CharacterFile.h"
#include "persistence/FileDialogs.h"
#include "ui_Unit12.h"

#include <QLineEdit>
#include <QPushButton>

namespace folio {

TForm12::TForm12(Windows& windows) : FileDialogForm(windows)
{
    Ui::Form12 form;
    form.setupUi(this);
    useControls(form);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm12::Edit1Change);
}

void TForm12::fileSelectionChanged()
{
    Edit1Change();
}

void TForm12::Edit1Change()
{
    guarded(sheet(), [this] {
        Button1->setText(fileExists(fileName()) ? QStringLiteral("Overwrite") : QStringLiteral("Save"));
    });
}

void TForm12::Button1Click()
{
    guarded(sheet(), [this] {
        const std::string name = fileName();
        if (!name.empty() && !isFileMask(name))
            SaveCharacter(sheet(), name, fileSystem());
        // An empty name or a mask saves nothing but still closes the dialog, while an exception
        // from SaveCharacter skips this line.
        hide();
    });
}

} // namespace folio
