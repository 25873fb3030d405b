/*
 * Runs the catalog check for a dialog and keeps the full summary, because the label holds only a
 * cut copy. Each change of the label's size or font cuts it anew from the full text, so a wider
 * label regains words.
 */
#include "gui/catalog/FindingsLine.h"

#include "core/catalog/CatalogCheck.h"
#include "gui/base/Cp1252.h"
#include "gui/base/WindowRoles.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

namespace folio {

FindingsLine::FindingsLine(QLabel* summary, QPushButton* details, const WindowRoles& roles)
    : QObject(summary), summary_(summary), details_(details)
{
    summary->setTextFormat(Qt::PlainText);
    summary->installEventFilter(this);
    // `roles` is captured by reference, so it must outlive the label, which owns this object.
    connect(details, &QPushButton::clicked, this, [&roles] { roles.showCatalogCheck(); });
}

void FindingsLine::check(CatalogKind kind)
{
    text_ = fromCp1252(findingsSummary(checkCatalogFile(kind)));
    summary_->setToolTip(text_);
    showCut();
    summary_->setVisible(!text_.isEmpty());
    details_->setVisible(!text_.isEmpty());
}

bool FindingsLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == summary_ && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        showCut();
    return QObject::eventFilter(watched, event);
}

void FindingsLine::showCut()
{
    summary_->setText(
        summary_->fontMetrics().elidedText(text_, Qt::ElideRight, summary_->contentsRect().width()));
}

} // namespace folio
