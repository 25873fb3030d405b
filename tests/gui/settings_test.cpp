// The settings file is input like any other: whatever it holds, every window opens whole on the
// screen; a file that is no plain file of settings' size is neither read nor written over.
#include "CatalogTestSupport.h"
#include "UiTestSupport.h"

#include "gui/base/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QScreen>

#include <climits>
#include <functional>

#include <sys/stat.h>

namespace folio::test {
namespace {

// A window's saved geometry standing at `frame`, as the toolkit saves it.
QByteArray savedGeometry(const QRect& frame)
{
    QWidget window;
    window.setGeometry(frame);
    return window.saveGeometry();
}

// Every window of the program, the fifteen and the two beside them.
std::vector<FormBase*> everyWindow(const Windows& windows)
{
    std::vector<FormBase*> all(windows.forms().begin(), windows.forms().end());
    all.push_back(windows.catalogCheck.get());
    all.push_back(windows.catalogEditor.get());
    return all;
}

class SettingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // A settings file the test made unusable goes, so that the next test starts from none.
        QFile::remove(settingsFileName());
    }

    // Opens every window, as the player would one after the other, and expects each of them
    // inside the available area of the screen.
    void expectEveryWindowOnTheScreen()
    {
        ErrorRecorder quiet; // the catalogs are not there: the dialogs' messages are not the point
        std::unique_ptr<Windows> windows = createWindows();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        for (FormBase* window : everyWindow(*windows)) {
            window->showFocused();
            QApplication::processEvents();
            EXPECT_TRUE(area.contains(window->frameGeometry()))
                << window->objectName().toStdString() << " at " << window->frameGeometry().x() << ","
                << window->frameGeometry().y() << " " << window->frameGeometry().width() << "x"
                << window->frameGeometry().height();
        }
    }

    // The settings file with `bytes` in it, its folder made.
    static void writeSettingsFile(const QByteArray& bytes)
    {
        const QString path = settingsFileName();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    CatalogDirectory catalogs{""};
};

TEST_F(SettingsTest, EveryWindowOpensOnTheScreenWhereverItWasSavedToStand)
{
    std::vector<QString> names;
    {
        ErrorRecorder quiet;
        const std::unique_ptr<Windows> windows = createWindows();
        for (const FormBase* window : everyWindow(*windows))
            names.push_back(window->objectName());
    }

    const struct Case {
        const char* what;
        QRect frame;
    } cases[] = {
        {"far larger than any screen", QRect(0, 0, 100000, 100000)},
        {"near the largest position", QRect(INT_MAX - 1000, INT_MAX - 1000, 400, 300)},
        {"near the smallest position", QRect(INT_MIN + 1000, INT_MIN + 1000, 400, 300)},
        {"larger and far away", QRect(-50000, 70000, 30000, 40000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearSettings();
        for (const QString& name : names)
            setSetting(QStringLiteral("windows/") + name + QStringLiteral("/geometry"),
                       savedGeometry(c.frame));
        expectEveryWindowOnTheScreen();
    }
}

TEST_F(SettingsTest, GarbageInTheSettingsFileIsReadAsNoSettings)
{
    QByteArray garbage;
    for (int i = 0; i < 65536; ++i)
        garbage.append(static_cast<char>((i * 7919 + i / 13) % 256));
    writeSettingsFile("[windows]\nForm1\\geometry=@ByteArray(\x01\xd9\xd0\xcb\xff)\n" + garbage);
    expectEveryWindowOnTheScreen();
    EXPECT_EQ(setting(QStringLiteral("pdf/folder"), QStringLiteral("none")), QStringLiteral("none"));
}

// A settings file that is not a plain file of settings' size is left as it is: the windows open
// where they open without settings, and remember nothing.
TEST_F(SettingsTest, ASettingsFileThatIsNoPlainFileOfSettingsSizeIsLeftAlone)
{
    const QString path = settingsFileName();
    const struct Case {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"a named pipe",
         [&] {
             ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
        {"larger than settings grow",
         [&] {
             writeSettingsFile("[pdf]\nfolder=/home\n");
             QFile file(path);
             ASSERT_TRUE(file.resize(100 * 1024 * 1024)); // sparse: no disk is spent on it
         }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }},
        {"a link to a device", [&] { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); }},
    };
    ::testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QDir(path).removeRecursively();
        c.make();
        struct stat before {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);

        setSetting(QStringLiteral("pdf/folder"), QStringLiteral("/tmp"));
        EXPECT_EQ(setting(QStringLiteral("pdf/folder"), QStringLiteral("none")), QStringLiteral("none"));
        expectEveryWindowOnTheScreen(); // the windows remember where they stood as they close

        struct stat after {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".lock")));
    }
    QDir(path).removeRecursively();
    // Said once, naming the file.
    const QString said = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count(QStringLiteral("the settings are neither read nor saved")), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(path)) << said.toStdString();
}

} // namespace
} // namespace folio::test
