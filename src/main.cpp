#include <QApplication>

#include "window/MainWindow.h"
#include "window/Translation.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.zarion.Zarion"));
    installRussianTranslation(app);
    MainWindow w;
    w.start();
    w.show();
    // "zarion FILE" opens that scene once the window is up.
    w.openArguments(QCoreApplication::arguments());
    return app.exec();
}
