// The yardstick for start-up: a bare Qt main window with the program's caption.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QStringLiteral("Korvi Mavren - Main Screen"));
    w.resize(626, 450);
    w.show();
    return app.exec();
}
