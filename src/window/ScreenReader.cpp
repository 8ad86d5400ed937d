#include "window/ScreenReader.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "window/Controls.h"
#include "window/MainWindow.h"

namespace {

// Qt gives a plain top-level widget the role of a pane (a filler, on the
// accessibility bus); this one is the program's window, named by its caption.
QAccessibleInterface *asWindow(const QString &, QObject *o)
{
    auto *w = dynamic_cast<MainWindow *>(o);
    return w ? new QAccessibleWidget(w, QAccessible::Window) : nullptr;
}

// What a screen reader says of a control: what it is, and what it does.
void describe(QWidget *w, const char *name, const QString &description)
{
    w->setAccessibleName(QString::fromUtf8(name));
    w->setAccessibleDescription(description);
}

QString text(const char *s) { return QString::fromUtf8(s); }

} // namespace

void describeForScreenReaders(QWidget *window, const Controls &c)
{
    QAccessible::installFactory(asWindow); // Qt keeps it once, however many windows
    // The window is named by its caption.
    window->setAccessibleDescription(
        text("Поле с зарядами: красный круг — положительный заряд, синий — отрицательный, "
             "лиловый — нулевой, серый — выбранный. Круг перетаскивается мышью; двойной щелчок "
             "по кругу выбирает заряд и делает его текущим, следующий снимает выбор."));
    const QString added = QString::number(scene::addedValue);
    const QString most = QString::number(scene::maxCharges);
    describe(c.addq, "Добавить положительный заряд",
             text("Стирает линии и ставит новый заряд +%1 в случайное место окна; зарядов не "
                  "больше %2.")
                 .arg(added, most));
    describe(c.addqm, "Добавить отрицательный заряд",
             text("Ставит новый заряд -%1 в случайное место окна; зарядов не больше %2.")
                 .arg(added, most));
    describe(c.delq, "Удалить выбранный заряд",
             text("Удаляет заряд, выбранный двойным щелчком; последний заряд не удаляется."));
    describe(c.go, "Построить линии",
             text("Стирает линии и для каждого ненулевого заряда рисует эквипотенциальную линию "
                  "поля всех зарядов."));
    nameAfterText(c.qtxt);
    c.qtxt->setAccessibleDescription(text("Номер и величина текущего заряда."));
    describe(c.VQ, "Величина заряда",
             text("Задаёт величину текущего заряда, от %1 до %2.")
                 .arg(scene::minValue)
                 .arg(scene::maxValue));
    describe(c.densit, "Подпись длины линии", text("Подпись к полосе «Длина линии»."));
    c.densit->setBuddy(c.density);
    describe(c.density, "Длина линии",
             text("Задаёт длину каждой строящейся линии, от 1 до %1.").arg(scene::maxDensity));
    describe(c.clear, "Стереть линии", text("Стирает нарисованные линии; заряды остаются."));
    describe(c.zorvint, "Надпись Zorvint", text("Неизменная надпись в правом нижнем углу окна."));
}

void nameAfterText(QLabel *qtxt)
{
    qtxt->setAccessibleName(QStringLiteral("Заряд ") + qtxt->text());
}
