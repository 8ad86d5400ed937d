/*
 * Builds a menu from command entries and ties each choice to a callback from the caller. add()
 * makes single commands, addExamples() and addLanguages() make submenus, and command() finds an
 * entry again by its text.
 */
#include "window/Menu.h"

#include <QAction>
#include <QActionGroup>

#include "lang/Language.h"

CommandMenu::CommandMenu(QWidget *window) : QMenu(window), window(window)
{
    setObjectName(QStringLiteral("commands"));
}

QAction *CommandMenu::add(const CommandEntry &c, const std::function<void(bool on)> &run)
{
    QAction *a = addAction(QString::fromUtf8(c.text));
    QList<QKeySequence> keys;
    for (const char *k : c.keys)
        keys << QKeySequence(QString::fromLatin1(k), QKeySequence::PortableText);
    a->setShortcuts(keys);
    a->setCheckable(c.checkable);
    // The window holds the action too, so that its shortcuts work while the menu is closed.
    window->addAction(a);
    QObject::connect(a, &QAction::triggered, window, [run](bool on) { run(on); });
    return a;
}

void CommandMenu::addExamples(const CommandEntry &c, const std::vector<Example> &examples,
                              const std::function<void(const QString &path)> &open)
{
    QMenu *sub = addMenu(QString::fromUtf8(c.text));
    sub->setObjectName(QStringLiteral("examples"));
    for (const Example &e : examples) {
        QAction *a = sub->addAction(e.title);
        a->setData(e.path);
        // The path is copied into the lambda, since e refers into the caller's list, which may be
        // gone when the user chooses.
        QObject::connect(a, &QAction::triggered, window, [open, path = e.path] { open(path); });
    }
    // Where none were installed the entry stays, and says so by being grey.
    sub->setEnabled(!examples.empty());
}

void CommandMenu::addLanguages(const CommandEntry &c,
                               const std::function<void(int language)> &choose)
{
    QMenu *sub = addMenu(QString::fromUtf8(c.text));
    sub->setObjectName(QStringLiteral("languages"));
    // A group is exclusive by default, so checking one language unchecks the one before.
    auto *group = new QActionGroup(sub);
    for (std::size_t i = 0; i < languages().size(); i++) {
        QAction *a = sub->addAction(QString::fromUtf8(languages()[i].name));
        a->setCheckable(true);
        a->setChecked(int(i) == languageNow());
        a->setData(QString::fromLatin1(languages()[i].code));
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, window, [choose, i] { choose(int(i)); });
    }
}

QAction *CommandMenu::command(const QString &text) const
{
    // Searches this menu's own entries, submenu titles included but not what the submenus hold;
    // the first exact match wins.
    for (QAction *a : actions()) {
        if (a->text() == text)
            return a;
    }
    return nullptr;
}
