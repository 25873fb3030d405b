#pragma once
// The line under a purchase dialog's list that tells what the check of the dialog's catalog found
// (CatalogCheck.h), in the words of findingsSummary: "gear.Dat: 2 errors, 1 warning - line 10:
// ...", cut to the room it has (the whole of it in its tooltip), with the button FindingsButton
// "Details..." beside it, which shows every finding of the four catalogs. Both stay hidden while
// the catalog has no finding. Nothing blocks: the dialog reads and sells as it always did.
#include "core/catalog/CatalogKinds.h"

#include <QObject>
#include <QString>

class QLabel;
class QPushButton;

namespace folio {

class WindowRoles;

class FindingsLine : public QObject {
public:
    // `summary`: the label CatalogFindings; `details`: FindingsButton. Kept by the label.
    FindingsLine(QLabel* summary, QPushButton* details, const WindowRoles& roles);

    // Checks the catalog of `kind` where the dialog reads it, and shows what the check found.
    void check(CatalogKind kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The summary, cut with an ellipsis to the label's width.
    void showCut();

    QLabel* summary_;
    QPushButton* details_;
    QString text_;
};

} // namespace folio
