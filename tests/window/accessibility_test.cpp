/*
 * Tests what a screen reader is told about the window and what the keyboard does to its controls.
 * The naming test queries the accessible interfaces of a window that is started but not shown. The
 * others need Active, because keys are sent to the window and go on to whichever control has the
 * focus. To try a control, they bring the focus to it with tabTo, send it a key, and then read the
 * form's fields, the label or the bar to see what came of it.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Probe.h"

namespace {

// A missing interface gives a readable text instead of a null dereference, so a comparison fails
// with a message and the test program goes on.
std::string accessibleText(QObject *o, QAccessible::Text t)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(t).toStdString() : "(no accessible interface)";
}

// One Cyrillic letter is enough, so a text may mix in Latin: "Надпись Zorvint" passes by its first
// word.
bool hasCyrillic(const QString &s)
{
    return std::any_of(s.begin(), s.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

} // namespace

TEST(WindowAccessibility, EveryControlHasARussianNameAndDescription)
{
    MainWindow w;
    w.start();
    const struct {
        const char *name;
        QAccessible::Role role;
        const char *accessibleName;
    } controls[] = {
        {"addq", QAccessible::Button, "доб(+q): добавить положительный заряд"},
        {"addqm", QAccessible::Button, "доб(-q): добавить отрицательный заряд"},
        {"delq", QAccessible::Button, "удалить: удалить выбранный заряд"},
        {"go", QAccessible::Button, "строй: построить линии"},
        {"qtxt", QAccessible::StaticText, "Заряд q(1)= 12"},
        {"VQ", QAccessible::ScrollBar, "Величина заряда"},
        {"densit", QAccessible::StaticText, "lmax: подпись длины линии"},
        {"density", QAccessible::ScrollBar, "Длина линии"},
        {"clear", QAccessible::Button, "стереть: стереть линии"},
        {"zorvint", QAccessible::EditableText, "Надпись Zorvint"},
    };
    for (const auto &c : controls) {
        QWidget *widget = w.findChild<QWidget *>(c.name);
        // ASSERT rather than EXPECT here and for the interface below, since both pointers are
        // dereferenced next.
        ASSERT_NE(widget, nullptr) << c.name;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->role(), c.role) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), c.accessibleName) << c.name;
        // What is seen is said first, so that a spoken "press доб(+q)" finds it.
        if (auto *b = qobject_cast<QAbstractButton *>(widget)) {
            EXPECT_EQ(a->text(QAccessible::Name).indexOf(b->text()), 0) << c.name;
        }
        if (auto *l = qobject_cast<QLabel *>(widget)) {
            // A label's text may stand anywhere in its name, unlike a button's: "q(1)= 12" comes
            // after the word "Заряд".
            EXPECT_GE(a->text(QAccessible::Name).indexOf(l->text()), 0) << c.name;
        }
    }

    // Whatever the window holds, a screen reader finds it named and described
    // in Russian; the window itself, the drawing surface, by its caption.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&w);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "Зарион - версия 1.1");
    EXPECT_EQ(window->role(), QAccessible::Window);
    std::vector<QAccessibleInterface *> all{window};
    for (int i = 0; i < window->childCount(); i++)
        all.push_back(window->child(i));
    // The window itself and the ten controls of the table above. A new child of the window changes
    // this count and needs its own entry there.
    EXPECT_EQ(all.size(), 11u);
    for (QAccessibleInterface *a : all) {
        const std::string name = a->object()->objectName().toStdString();
        EXPECT_TRUE(hasCyrillic(a->text(QAccessible::Name))) << name;
        EXPECT_TRUE(hasCyrillic(a->text(QAccessible::Description))) << name;
    }
}

TEST(WindowAccessibility, TheStatusLabelsNameFollowsItsText)
{
    Active a;
    QLabel *qtxt = a.w.findChild<QLabel *>("qtxt");
    a.tabTo("VQ");
    a.key(Qt::Key_Left);
    // The text written on a change pads the number, "q( 1)", while the one at the start is "q(1)".
    EXPECT_EQ(qtxt->text().toStdString(), "q( 1)= 11");
    EXPECT_EQ(accessibleText(qtxt, QAccessible::Name), "Заряд q( 1)= 11");

    // A press on a charge writes the label too.
    a.w.setQtxtText("");
    EXPECT_EQ(accessibleText(qtxt, QAccessible::Name), "Заряд ");
    const Form1 &f = a.w.form();
    // The label was emptied first because this press writes the same text the arrow key left.
    // Without that, the check below would pass even if the press wrote nothing.
    QTest::mouseClick(a.w.windowHandle(), Qt::LeftButton, {}, at(f.xq[1], f.yq[1]));
    EXPECT_EQ(accessibleText(qtxt, QAccessible::Name), "Заряд q( 1)= 11");
}

TEST(WindowKeyboard, ShiftTabWalksTheTabOrderBackwards)
{
    Active a;
    ASSERT_EQ(a.focus(), "addq");
    std::vector<std::string> order;
    // Eight steps go once round the whole order: the first wraps from addq back to client, the
    // last returns to addq.
    for (int i = 0; i < 8; i++) {
        a.key(Qt::Key_Backtab, Qt::ShiftModifier);
        order.push_back(a.focus());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"client", "density", "clear", "VQ", "go", "delq",
                                               "addqm", "addq"}));
}

TEST(WindowKeyboard, SpaceAndEnterClickTheFocusedButtonOnce)
{
    const struct {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Space", Qt::Key_Space, Qt::NoModifier},
        {"Return", Qt::Key_Return, Qt::NoModifier},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier},
    };
    for (const auto &k : keys) {
        // A new window for each key starts with one charge, so nq of 2 means exactly one click.
        // The value -12 shows that it was addqm that answered and not addq.
        Active a;
        a.tabTo("addqm");
        a.key(k.key, k.modifiers);
        EXPECT_EQ(a.w.form().nq, 2) << k.what;
        EXPECT_EQ(a.w.form().q[2], -12) << k.what;
        EXPECT_EQ(a.focus(), "addqm") << k.what;
    }

    // Held down, the key repeats: still one click for one press.
    Active a;
    a.tabTo("addqm");
    QWidget *addqm = QApplication::focusWidget();
    // The events are built by hand because keyClick sends a release after its press and cannot
    // mark a press as a repeat. If each of the four presses clicked, nq would be 5.
    for (bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), repeat);
        QApplication::sendEvent(addqm, &press);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(addqm, &release);
    EXPECT_EQ(a.w.form().nq, 2);

    // Enter with a modifier is no click, and the keys click nothing that has
    // no focus: the scroll bar takes Enter without a button answering it.
    a.key(Qt::Key_Return, Qt::ControlModifier);
    a.tabTo("VQ");
    a.key(Qt::Key_Return);
    a.key(Qt::Key_Space);
    // Still the 2 left by the held key: neither Ctrl+Return on addqm nor the two keys on VQ added
    // a charge.
    EXPECT_EQ(a.w.form().nq, 2);
}

TEST(WindowKeyboard, ArrowKeysOnAFocusedScrollBarChangeItOnceEach)
{
    // Right and Down step towards the maximum, Left and Up towards the
    // minimum; the page keys by the large change.
    const struct {
        const char *bar;
        Qt::Key key;
        int step;
    } cases[] = {
        {"VQ", Qt::Key_Right, 1},          {"VQ", Qt::Key_Left, -1},
        {"VQ", Qt::Key_Down, 1},           {"VQ", Qt::Key_Up, -1},
        {"density", Qt::Key_Right, 1},     {"density", Qt::Key_Left, -1},
        {"density", Qt::Key_PageDown, 16}, {"density", Qt::Key_PageUp, -16},
    };
    for (const auto &c : cases) {
        Active a;
        auto *bar = a.w.findChild<QScrollBar *>(c.bar);
        if (std::string(c.bar) == "density")
            bar->setValue(100); // room either way
        a.tabTo(c.bar);
        const int before = bar->value();
        // The spy is made after setValue and tabTo, so it counts only what the key itself causes.
        QSignalSpy changes(bar, &QScrollBar::valueChanged);
        a.key(c.key);
        const std::string what = std::string(c.bar) + " " + std::to_string(c.key);
        // One signal for one key: a step made up of several smaller changes would end at the right
        // value but fail here. From 100, PageDown must go to 116 at once.
        EXPECT_EQ(changes.count(), 1) << what;
        expectBarChanged(a.w, c.bar, before + c.step, what);
    }
}
