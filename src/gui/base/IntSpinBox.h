#pragma once
// The integer field widget: a QSpinBox that shows one folio::IntField.
// - While the user types, any text is accepted; a whole number within the bounds reaches the field
//   at once (so its change rule runs), one outside them waits until the user leaves the field.
// - Leaving the field (or pressing Enter) brings the typed number to the nearer bound; text that
//   is not a whole number reads as the lower bound. Both bounds 0: no bounds.
// - The arrows and the wheel step within the bounds; they do nothing while the field is read-only.
// Every change goes through IntField::set inside a guarded command. syncFromModel() shows the
// field's value with the widget's signals blocked, so showing never feeds back into the field.
// In a window's form the widget is a promoted QSpinBox; the window binds it to its field.
#include <QSpinBox>

namespace folio {

class IntField;
class Sheet;

class IntSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit IntSpinBox(QWidget* parent = nullptr);
    IntSpinBox(Sheet& sheet, IntField& field, QWidget* parent = nullptr);

    // Shows `field` and hands every change to it from now on. Called once.
    void bind(Sheet& sheet, IntField& field);
    ~IntSpinBox() override;

    IntField& field() const noexcept { return *field_; }

    // Shows the field's value, unless the text being typed already reads as that value.
    void syncFromModel();

    QValidator::State validate(QString& input, int& pos) const override;
    int valueFromText(const QString& text) const override;
    void fixup(QString& input) const override;
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    void typed(int value);
    void commit();
    void store(long long value);

    Sheet* sheet_ = nullptr;
    IntField* field_ = nullptr;
};

} // namespace folio
