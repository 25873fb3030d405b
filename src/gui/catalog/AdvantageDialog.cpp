/*
 * Ties the controls of the advantage purchase to the shared name-list dialog and to core_, which
 * holds the cost, the awarded flag and the purchase itself.
 */
#include "gui/catalog/AdvantageDialog.h"

#include "gui/base/ErrorReport.h"
#include "gui/catalog/CatalogViews.h"

namespace folio {

AdvantageDialog::AdvantageDialog(Sheet& s, Catalogs& c, const WindowRoles& roles)
    : NameListDialogOf(s, c, roles)
{
    // setupUi makes the controls, so it must run before their pointers are handed on.
    setupUi(this);
    useNameControls(ListBox1, FilterEdit, Memo1, Edit1, core_.cost, Button1, Button2, CatalogFindings,
                    FindingsButton, EditCatalogButton);

    connect(CheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { guarded(sheet(), [this, on] { core_.awarded = on; }); });
}

void AdvantageDialog::showControls()
{
    CheckBox1->setVisible(core_.awardedVisible);
    showTick(CheckBox1, core_.awarded);
}

void AdvantageDialog::Button1Click()
{
    guarded(sheet(), [this] {
        const InfoText info = core_.addSelected();
        showState();
        showInfo(info);
    });
}

} // namespace folio
