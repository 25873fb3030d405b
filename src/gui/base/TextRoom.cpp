#include "gui/base/TextRoom.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <climits>

namespace folio {

namespace {

// Room for a text of `needed` size in `given`, a rectangle that grows with the control.
TextRoom roomIn(const QWidget* control, QSize needed, QSize given)
{
    return {{needed.width(), given.width(), control->width()},
            {needed.height(), given.height(), control->height()}};
}

// A field's text: one line of the field's font in `given`, the field's text area; the width
// scrolls.
TextRoom lineRoom(const QWidget* field, const QRect& given)
{
    return {{0, 0, field->width()}, {field->fontMetrics().height(), given.height(), field->height()}};
}

std::optional<TextRoom> labelRoom(const QLabel* label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
        return std::nullopt;
    const QFontMetrics fm = label->fontMetrics();
    const int margin = label->margin();
    QRect given = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // QLabel's own indent: by default half an 'x' inside a frame, none without one.
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 - margin : 0;
    if (indent > 0 && !(label->alignment() & Qt::AlignHCenter))
        given.setWidth(given.width() - indent);
    const QSize needed = label->wordWrap()
                             ? fm.boundingRect(QRect(0, 0, std::max(given.width(), 1), INT_MAX / 2),
                                               Qt::TextWordWrap | int(label->alignment()), text)
                                   .size()
                             : fm.size(0, text);
    return roomIn(label, needed, given.size());
}

std::optional<TextRoom> buttonRoom(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        if (push->menu())
            option.features |= QStyleOptionButton::HasMenu;
    } else if (qobject_cast<const QCheckBox*>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton*>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else {
        return std::nullopt;
    }
    const QRect given = button->style()->subElementRect(contents, &option, button);
    QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, option.text);
    if (!option.icon.isNull())
        needed.rwidth() += option.iconSize.width() + 4;
    return roomIn(button, needed, given.size());
}

std::optional<TextRoom> groupTitleRoom(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    QRect title = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    if (box->isCheckable())
        title |= box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box);
    // The title stands between margins as wide as the one before it, and above the group's
    // controls.
    TextRoom room{{title.width(), box->width() - 2 * std::max(title.left(), 0), box->width()},
                  {title.bottom() + 1, title.bottom() + 1, box->height()}};
    int top = INT_MAX;
    for (const QWidget* child : box->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            top = std::min(top, child->y());
    if (top != INT_MAX)
        room.height = {title.bottom() + 1, top, top};
    return room;
}

// A list that shows every entry: each entry's width, and all of them one under the other.
std::optional<TextRoom> wholeListRoom(const QAbstractItemView* view)
{
    if (view->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
        view->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff || !view->model())
        return std::nullopt;
    QSize needed(0, 0);
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QSize entry = view->sizeHintForIndex(model->index(row, 0, view->rootIndex()));
        needed = {std::max(needed.width(), entry.width()), needed.height() + entry.height()};
    }
    return roomIn(view, needed, view->contentsRect().size());
}

// A combo box's text area: it shows its current entry whole, and every entry when it says so (a
// fixed choice, such as the paper); an editable one is a text field.
TextRoom comboRoom(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    const QRect given =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    if (combo->isEditable())
        return lineRoom(combo, given);
    const QFontMetrics fm = combo->fontMetrics();
    int widest = fm.horizontalAdvance(combo->currentText());
    if (combo->property(kWholeEntries).toBool())
        for (int i = 0; i < combo->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
    return roomIn(combo, QSize(widest, fm.height()), given.size());
}

TextRoom spinBoxRoom(const QAbstractSpinBox* spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.frame = spin->hasFrame();
    option.buttonSymbols = spin->buttonSymbols();
    option.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    return lineRoom(
        spin, spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, spin));
}

TextRoom lineEditRoom(const QLineEdit* edit)
{
    // As the field draws its text: inside the style's contents, less its text margins and the
    // field's own margin of a pixel above and below.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return lineRoom(edit, contents.marginsRemoved(edit->textMargins()).adjusted(0, 1, 0, -1));
}

} // namespace

std::optional<TextRoom> textRoom(const QWidget* control)
{
    // A control not shown yet has not had its style's touches (margins, fonts) until polished.
    control->ensurePolished();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelRoom(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return buttonRoom(button);
    if (const auto* box = qobject_cast<const QGroupBox*>(control))
        return groupTitleRoom(box);
    if (const auto* view = qobject_cast<const QAbstractItemView*>(control))
        return wholeListRoom(view);
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return comboRoom(combo);
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return spinBoxRoom(spin);
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return lineEditRoom(edit);
    return std::nullopt;
}

} // namespace folio
