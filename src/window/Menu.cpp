#include "window/Menu.h"

#include <QAction>

CommandMenu::CommandMenu(QWidget *window) : QMenu(window), window(window)
{
    setObjectName(QStringLiteral("commands"));
}

QAction *CommandMenu::add(const Command &c)
{
    QAction *a = addAction(QString::fromUtf8(c.text));
    a->setShortcuts(c.keys);
    a->setCheckable(c.checkable);
    window->addAction(a);
    QObject::connect(a, &QAction::triggered, window, [run = c.run](bool on) { run(on); });
    return a;
}

void CommandMenu::addExamples(const std::vector<Example> &examples,
                              const std::function<void(const QString &path)> &open)
{
    QMenu *sub = addMenu(QStringLiteral("Примеры"));
    sub->setObjectName(QStringLiteral("examples"));
    for (const Example &e : examples) {
        QAction *a = sub->addAction(e.title);
        a->setData(e.path);
        QObject::connect(a, &QAction::triggered, window, [open, path = e.path] { open(path); });
    }
    // Where none were installed the entry stays, and says so by being grey.
    sub->setEnabled(!examples.empty());
}

QAction *CommandMenu::command(const QString &text) const
{
    for (QAction *a : actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}
