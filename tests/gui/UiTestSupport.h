#pragma once
// Helpers of the UI tests: controls are found by their objectName, errors are recorded.
#include "gui/Windows.h"
#include "gui/base/ColumnFit.h"
#include "gui/base/ErrorReport.h"
#include "gui/sheet/MainWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace folio::test {

// The control called `name` under `root`; fails the test when there is none.
template <class T>
T* control(const QObject* root, const char* name)
{
    T* found = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// Collects what reaches the error handler while it lives.
class ErrorRecorder {
public:
    ErrorRecorder() : scope_([this](const std::string& m) { messages.push_back(m); }) {}
    std::vector<std::string> messages;

private:
    ScopedErrorReporter scope_;
};

// What the user does to a field: types text into it (the text stands for the moment) ...
inline void typeInto(QSpinBox* spin, const QString& text)
{
    spin->findChild<QLineEdit*>()->setText(text);
}

inline void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
}

// ... and leaves it.
inline void leave(QWidget* w)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

inline bool hasRedText(const QWidget* w)
{
    // A spin box shows its number in its line edit.
    if (qobject_cast<const QAbstractSpinBox*>(w))
        w = w->findChild<QLineEdit*>();
    return w->palette().color(QPalette::Text) == QColor(Qt::red);
}

inline bool hasRedBackground(const QLabel* l)
{
    return l->autoFillBackground() && l->palette().color(QPalette::Window) == QColor(Qt::red);
}

// Every title and value of a table view can be read in its column, in the view's own font and
// style: a cell draws its text inside the column less the grid line and the style's text margin
// on either side, and would elide a text wider than that. A value longer than the columns widen
// for (kLongValueCharacters) is left out.
inline void expectColumnsFit(const QTableView* view)
{
    const QAbstractItemModel* model = view->model();
    const QFontMetrics fm = view->fontMetrics();
    const int margins = (view->showGrid() ? 1 : 0) +
                        2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int c = 0; c < model->columnCount(); ++c) {
        EXPECT_GE(view->columnWidth(c), view->horizontalHeader()->sectionSizeHint(c))
            << model->headerData(c, Qt::Horizontal).toString().toStdString();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QString text = model->index(r, c).data().toString();
            if (fm.horizontalAdvance(text) > kLongValueCharacters * fm.averageCharWidth())
                continue;
            EXPECT_EQ(fm.elidedText(text, Qt::ElideRight, view->columnWidth(c) - margins).toStdString(),
                      text.toStdString())
                << "column " << c << " row " << r;
        }
    }
}

// A fresh program: the fifteen windows with the main window shown, as at start-up.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // Start-up reads the skill catalog from the working directory (the Skill Packages
            // window); a test run without "Skills.Dat" keeps that message here instead of failing.
            ErrorRecorder startup;
            windows = createWindows();
            startupErrors = std::move(startup.messages);
        }
        for (const std::string& message : startupErrors)
            EXPECT_TRUE(message.starts_with("File not found: "))
                << "unexpected error at start-up: " << message;
        main = windows->mainWindow.get();
        main->show();
        QApplication::processEvents();
    }

    template <class T>
    T* ctl(const char* name) const
    {
        return control<T>(main, name);
    }

    std::unique_ptr<Windows> windows;
    MainWindow* main = nullptr;
    std::vector<std::string> startupErrors; // what the windows' creation steps reported
};

} // namespace folio::test
