#include "window/ScreenReader.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/Controls.h"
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

QString text(const std::string &s) { return QString::fromStdString(s); }

} // namespace

void describeForScreenReaders(QWidget *window, const Controls &c)
{
    QAccessible::installFactory(asWindow); // Qt keeps it once, however many windows
    // The window is named by its caption; once started, its description is
    // the scene (describeArea).
    window->setAccessibleDescription(text(areaDescription()));
    // What a screen reader says of each control: what it is, and what it does.
    for (const ControlEntry &e : controlTable()) {
        QWidget *w = window->findChild<QWidget *>(QString::fromLatin1(e.name));
        w->setAccessibleName(text(e.said));
        w->setAccessibleDescription(text(e.description));
    }
    nameAfterText(c.qtxt);
    c.densit->setBuddy(c.density);
}

void nameAfterText(QLabel *qtxt)
{
    qtxt->setAccessibleName(text(chargeLabelName(qtxt->text().toStdString())));
}

void describeArea(QWidget *window, const std::string &said)
{
    const QString d = text(said);
    if (window->accessibleDescription() != d)
        window->setAccessibleDescription(d);
}

void announce(QWidget *window, const std::string &said)
{
    auto *live = window->findChild<QLabel *>(QStringLiteral("said"), Qt::FindDirectChildrenOnly);
    if (!live) {
        live = new QLabel(window);
        live->setObjectName(QStringLiteral("said"));
        live->setGeometry(0, 0, 0, 0);
        live->show();
    }
    // The same words again are a change again: a second step that did the
    // same is heard too.
    live->clear();
    live->setText(text(said));
}
