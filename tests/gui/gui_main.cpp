// Entry of every UI test program: one QApplication (offscreen, see OffscreenScreen.h), then the
// tests.
// An error that reaches the general error handler without a test expecting it fails the test.
#include "OffscreenScreen.h"

#include "gui/base/ErrorReport.h"
#include "gui/base/Settings.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Listing and running the tests needs no display (test discovery runs without ctest's
    // environment); a platform given from outside still wins.
    QTemporaryDir screen;
    folio::test::useOffscreenScreen(screen);
    // A private runtime directory, unless the session has one (Qt warns without it).
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    // Settings of their own: test programs run side by side and never touch the user's settings.
    QTemporaryDir settings;
    if (settings.isValid())
        qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Folioforge"));
    QCoreApplication::setApplicationName(QStringLiteral("Folioforge tests"));
    ::testing::InitGoogleTest(&argc, argv);
    // Every test starts with empty settings (the windows remember their places in them).
    struct ClearSettings : ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override { folio::clearSettings(); }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new ClearSettings);
    folio::setErrorReporter(
        [](const std::string& message) { ADD_FAILURE() << "unexpected error: " << message; });
    return RUN_ALL_TESTS();
}
