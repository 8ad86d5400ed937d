#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "tracer/Tracer.h"
#include "window/MainWindow.h"
#include "window/Translation.h"

namespace {

// Once the window has painted, the helper threads start and learn the kernel
// choice, from the cache or, on a machine's first run, by measuring: neither
// holds up the window's first picture, and the first "строй" finds both done.
class AfterFirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { startTracingThreads(); });
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("ru.zarion.Zarion"));
    // "zarion --lang en", or the language chosen in the menu before.
    const QStringList args = chooseLanguage(QCoreApplication::arguments());
    installQtTranslation(app);
    MainWindow w;
    AfterFirstPaint helpers;
    w.installEventFilter(&helpers);
    w.start();
    w.show();
    // "zarion FILE" opens that scene once the window is up.
    w.openArguments(args);
    return app.exec();
}
