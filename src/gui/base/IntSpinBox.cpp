#include "gui/base/IntSpinBox.h"

#include "core/base/IntField.h"
#include "core/base/Text.h"
#include "core/sheet/Sheet.h"
#include "gui/base/ErrorReport.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace folio {

IntSpinBox::IntSpinBox(QWidget* parent) : QSpinBox(parent)
{
    // The widget itself never limits: the bounds are the field's.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setKeyboardTracking(true);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

IntSpinBox::IntSpinBox(Sheet& sheet, IntField& field, QWidget* parent) : IntSpinBox(parent)
{
    bind(sheet, field);
}

void IntSpinBox::bind(Sheet& sheet, IntField& field)
{
    sheet_ = &sheet;
    field_ = &field;
    {
        QSignalBlocker block(this);
        setValue(field.value());
    }
    connect(this, &QSpinBox::valueChanged, this, &IntSpinBox::typed);
    connect(this, &QAbstractSpinBox::editingFinished, this, &IntSpinBox::commit);
}

IntSpinBox::~IntSpinBox()
{
    // Losing the focus while being destroyed must not reach the field.
    blockSignals(true);
}

QValidator::State IntSpinBox::validate(QString&, int&) const
{
    // Any text may stand for the moment; valueFromText says what it reads as.
    return QValidator::Acceptable;
}

int IntSpinBox::valueFromText(const QString& text) const
{
    const auto bytes = text.toStdString();
    if (auto v = parseInt(bytes))
        return *v;
    return field_ ? field_->lower() : 0;
}

void IntSpinBox::fixup(QString&) const
{
}

void IntSpinBox::typed(int value)
{
    // A number inside the bounds counts at once; one outside waits for the user to leave.
    if (field_->clamp(value) == value)
        store(value);
}

void IntSpinBox::commit()
{
    store(valueFromText(lineEdit()->text()));
}

void IntSpinBox::stepBy(int steps)
{
    // A read-only field is not changed by its arrows, the keys or the wheel either.
    if (isReadOnly())
        return;
    store(static_cast<long long>(field_->value()) + steps);
}

QAbstractSpinBox::StepEnabled IntSpinBox::stepEnabled() const
{
    if (isReadOnly() || !field_)
        return StepNone;
    if (!field_->bounded())
        return StepUpEnabled | StepDownEnabled;
    StepEnabled e = StepNone;
    if (field_->value() < field_->upper())
        e |= StepUpEnabled;
    if (field_->value() > field_->lower())
        e |= StepDownEnabled;
    return e;
}

void IntSpinBox::store(long long value)
{
    guarded(*sheet_, [this, value] { field_->set(value); });
    // A field outside the sheet has no observer to redraw it; showing twice does no harm.
    syncFromModel();
}

void IntSpinBox::syncFromModel()
{
    const int v = field_->value();
    bool stale = value() != v;
    if (!stale) {
        // While the user is typing, text that reads as the value stays as typed.
        const QString shown = lineEdit()->text();
        stale = hasFocus() ? valueFromText(shown) != v : shown != textFromValue(v);
    }
    if (!stale)
        return;
    QSignalBlocker block(this);
    if (value() == v) {
        // setValue ignores an unchanged value; rewrite the text by a round trip.
        setValue(v == std::numeric_limits<int>::max() ? v - 1 : v + 1);
    }
    setValue(v);
}

} // namespace folio
