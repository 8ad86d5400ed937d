#include <QApplication>

#include "tracer/Tracer.h"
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
    // The first "строй" then finds its helper threads up.
    startTracingThreads();
    return app.exec();
}
