#include <QApplication>

#include "window/MainWindow.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.zarion.Zarion"));
    MainWindow w;
    w.show();
    return app.exec();
}
