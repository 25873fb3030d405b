// The smallest Qt Widgets program that shows a window: the yardstick for the start-up time.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    window.resize(815, 578);
    window.show();
    return QApplication::exec();
}
