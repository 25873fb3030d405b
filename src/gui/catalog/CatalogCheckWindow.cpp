/*
 * Runs the check of the four catalogs and lays the result out as a summary line and one row per
 * finding. Activation and "Check Again" both go through checkAll, which builds the whole list from
 * a fresh check, so no finding is carried over from an earlier run.
 */
#include "gui/catalog/CatalogCheckWindow.h"

#include "core/catalog/CatalogCheck.h"
#include "gui/base/Cp1252.h"
#include "gui/base/ErrorReport.h"

#include <QFile>
#include <QHeaderView>


namespace folio {

CatalogCheckWindow::CatalogCheckWindow(Sheet& s, const WindowRoles& roles) : FormBase(s, roles)
{
    setupUi(this);
    // A long message widens its column and the list scrolls, rather than cutting it.
    Findings->header()->setStretchLastSection(false);
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(sheet(), [this] { checkAll(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(sheet(), [this] { hide(); }); });
}

void CatalogCheckWindow::activate()
{
    guarded(sheet(), [this] { checkAll(); });
}

void CatalogCheckWindow::checkAll()
{
    const std::vector<CatalogFinding> findings = checkAllCatalogs();
    Summary->setText(
        findings.empty()
            ? tr("The four catalogs were checked: no findings.")
            : tr("The four catalogs were checked: %1.").arg(fromCp1252(findingsCount(findings))));
    Findings->clear();
    QList<QTreeWidgetItem*> rows;
    for (const CatalogFinding& f : findings) {
        // A finding without a positive line number gets an empty cell there, rather than a 0.
        auto* row = new QTreeWidgetItem({QFile::decodeName(QByteArray::fromStdString(f.file)),
                                         f.line > 0 ? QString::number(f.line) : QString(),
                                         f.severity == FindingSeverity::Error ? tr("error") : tr("warning"),
                                         fromCp1252(f.message)});
        row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(3, row->text(3)); // a long message, whole
        rows.append(row);
    }
    // The tree takes ownership of the rows here; the clear() of the next check deletes them.
    Findings->addTopLevelItems(rows);
    for (int c = 0; c < Findings->columnCount(); ++c)
        Findings->resizeColumnToContents(c);
}

} // namespace folio
