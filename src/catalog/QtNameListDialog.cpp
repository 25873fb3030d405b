#include "catalog/QtNameListDialog.h"

#include "app/Cp1252.h"
#include "app/ErrorReport.h"
#include "app/Unit3.h"
#include "app/Windows.h"
#include "catalog/QtCatalogViews.h"
#include "catalog/Unit5.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace folio {

namespace {

// The name list keeps this margin to the dialog's left, top and bottom edges.
constexpr int kMargin = 8;
constexpr int kNameListWidth = 200;
constexpr QSize kButtonSize{88, 26};

} // namespace

QtNameListDialog::QtNameListDialog(Windows& windows, const char* objectName, const QString& caption,
                                   QSize size)
    : FormBase(windows, objectName, caption)
{
    setFixedSize(size);
}

void QtNameListDialog::makeNameList(const Grid& table)
{
    names_ = new QtNameListModel(table, this);
    ListBox1 = new QtNameList(names_, this);
    ListBox1->setGeometry(kMargin, kMargin, kNameListWidth, height() - 2 * kMargin);
    connect(ListBox1, &QtNameList::nameSelected, this, &QtNameListDialog::ListBox1Click);
}

void QtNameListDialog::makeMemo(QRect place, bool readOnly)
{
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(readOnly);
    Memo1->setGeometry(place);
}

void QtNameListDialog::makeCostField(QRect place, const std::string& cost, bool readOnly)
{
    Edit1 = new QLineEdit(fromCp1252(cost), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(readOnly);
    Edit1->setGeometry(place);
}

void QtNameListDialog::makeButtons(QPoint add, QPoint close)
{
    Button1 = new QPushButton(QStringLiteral("Add"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(QRect(add, kButtonSize));
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(QRect(close, kButtonSize));
    connect(Button1, &QPushButton::clicked, this, &QtNameListDialog::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QtNameListDialog::Button2Click);
}

void QtNameListDialog::FormActivate()
{
    guarded(sheet(), [this] {
        try {
            activateCore(windows().form5->sortProgress());
        } catch (...) {
            names_->refresh();
            showState();
            throw;
        }
        names_->refresh();
        showState();
    });
}

void QtNameListDialog::catalogChanged()
{
    dropSelection();
    names_->refresh();
    showState();
}

void QtNameListDialog::ListBox1Click(int position)
{
    guarded(sheet(), [this, position] {
        clickCore(position);
        showState();
    });
}

void QtNameListDialog::Button2Click()
{
    guarded(sheet(), [this] { hide(); });
}

void QtNameListDialog::showNameState(const std::string& description, const std::string& cost, int selected)
{
    showText(Memo1, description);
    showText(Edit1, cost);
    ListBox1->showSelected(selected);
}

void QtNameListDialog::showInfo(const InfoText& info)
{
    if (info)
        windows().form3->showMessage(*info, true);
}

} // namespace folio
