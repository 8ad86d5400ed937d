// The drawing area from the keyboard in the window: Tab reaches it, each key
// of the area's table reaches the app with the focus there and only then,
// and a screen reader finds the scene described and each change said.

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

#include "Probe.h"
#include "measure/ValueText.h"
#include "window/Following.h"

namespace {

std::string accessible(QObject *o, QAccessible::Text t)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(t).toStdString() : "(no accessible interface)";
}

// What the live label last said; none before the first key on the area.
std::string said(MainWindow &w)
{
    auto *l = w.findChild<QLabel *>("said");
    return l ? accessible(l, QAccessible::Name) : "(no live label)";
}

struct OnTheArea : Active {
    OnTheArea() { tabTo("client"); }
};

} // namespace

TEST(WindowAreaKeys, EachKeyReachesTheAppAsItsEntrySays)
{
    using K = Qt::Key;
    constexpr auto none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier,
                   pad = Qt::KeypadModifier;
    const struct {
        const char *what;
        K key;
        Qt::KeyboardModifiers modifiers;
        double dx, dy; // of charge 1
        int q, nq;
        bool sel;
    } cases[] = {
        {"Right", K::Key_Right, none, 56.7, 0, 12, 1, false},
        {"Shift+Left", K::Key_Left, shift, -567, 0, 12, 1, false},
        {"Ctrl+Down", K::Key_Down, ctrl, 0, 15, 12, 1, false},
        {"Ctrl+Up", K::Key_Up, ctrl, 0, -15, 12, 1, false},
        {"=", K::Key_Equal, none, 0, 0, 13, 1, false},
        {"Shift+= on the main row", K::Key_Plus, shift, 0, 0, 22, 1, false},
        {"+ on the keypad", K::Key_Plus, pad, 0, 0, 13, 1, false},
        {"-", K::Key_Minus, none, 0, 0, 11, 1, false},
        {"Shift+- on the main row", K::Key_Underscore, shift, 0, 0, 2, 1, false},
        {"- on the keypad", K::Key_Minus, pad, 0, 0, 11, 1, false},
        {"Insert", K::Key_Insert, none, 0, 0, 12, 2, false},
        {"Return", K::Key_Return, none, 0, 0, 12, 1, true},
        {"Enter on the keypad", K::Key_Enter, pad, 0, 0, 12, 1, true},
        {"Alt+Right, none of the area's", K::Key_Right, Qt::AltModifier, 0, 0, 12, 1, false},
    };
    for (const auto &c : cases) {
        OnTheArea a;
        const Form1 &f = a.w.form();
        const double x = f.xq[1], y = f.yq[1];
        a.key(c.key, c.modifiers);
        EXPECT_NEAR(f.xq[1], x + c.dx, 1e-9) << c.what;
        EXPECT_NEAR(f.yq[1], y + c.dy, 1e-9) << c.what;
        EXPECT_EQ(f.q[1], c.q) << c.what;
        EXPECT_EQ(f.nq, c.nq) << c.what;
        EXPECT_EQ(f.sel, c.sel) << c.what;
        EXPECT_EQ(a.focus(), "client") << c.what;
    }

    // Shift+Insert adds a negative charge; PageUp and PageDown pick the
    // current one, Delete takes the selected.
    OnTheArea a;
    const Form1 &f = a.w.form();
    a.key(K::Key_Insert, shift);
    EXPECT_EQ(f.q[2], -12);
    EXPECT_EQ(f.ich, 2);
    a.key(K::Key_PageUp);
    EXPECT_EQ(f.ich, 1);
    EXPECT_EQ(label(a.w), "q( 1)= 12");
    a.key(K::Key_PageDown);
    EXPECT_EQ(f.ich, 2);
    EXPECT_EQ(a.w.findChild<QScrollBar *>("VQ")->value(), -12);
    a.key(K::Key_Return);
    a.key(K::Key_Delete);
    EXPECT_EQ(f.nq, 1);
    EXPECT_EQ(a.w.beeps, 0);
    a.key(K::Key_Delete);
    EXPECT_EQ(a.w.beeps, 1) << "nothing selected";
}

TEST(WindowAreaKeys, AloneTheyPlaceTwoChargesMoveOneByACentimetreAndSayIt)
{
    OnTheArea a;
    const Form1 &f = a.w.form();
    a.key(Qt::Key_Insert);
    a.key(Qt::Key_Insert, Qt::ShiftModifier);
    ASSERT_EQ(f.nq, 3);
    a.key(Qt::Key_PageUp);
    ASSERT_EQ(f.ich, 2);
    const double x = f.xq[2], y = f.yq[2];
    for (int k = 0; k < 10; k++)
        a.key(Qt::Key_Right);
    EXPECT_NEAR(f.xq[2], x + scene::gridStep, 1e-9);
    EXPECT_EQ(pixelAt(a.w, f.xq[2], y), redPixel) << "the circle at its new place";
    EXPECT_EQ(a.w.marks, 0) << "no pointer";

    const std::string now = "Заряд 2 из 3: 12 нКл, x " + lengthText(f.xq[2] / scene::gridStep) +
                            ", y " + lengthText(y / scene::gridStep);
    EXPECT_EQ(said(a.w), now);
    const std::string d = accessible(&a.w, QAccessible::Description);
    EXPECT_EQ(d, "Зарядов: 3. В фокусе: " + now + ".");
    EXPECT_EQ(accessible(&a.w, QAccessible::Name), "Зарион - версия 1.1");

    // The menu's shortcuts work with the area focused: a move is one step.
    a.key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(f.xq[2], x + 0.9 * scene::gridStep, 1e-9);
}

// A sensor from its menu keys takes the area's keys; it is moved and read out
// without a pointer, and the picture shows it where the keys put it.
TEST(WindowAreaKeys, ASensorIsPlacedMovedAndReadFromTheKeyboard)
{
    OnTheArea a;
    a.key(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    const std::vector<Marks> &marks = a.w.picture().raster().marks();
    ASSERT_EQ(marks.size(), 1u);
    const std::string before = marks[0].labels[0].text;
    a.key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_NE(marks[0].labels[0].text, before) << "read again at its new place";
    EXPECT_EQ(said(a.w).rfind("Датчик 1 из 1: x ", 0), 0u) << said(a.w);
    EXPECT_NE(said(a.w).find(", напряжённость "), std::string::npos) << said(a.w);
    EXPECT_NE(accessible(&a.w, QAccessible::Description).find("Датчиков: 1."), std::string::npos);
    EXPECT_EQ(a.w.marks, 0) << "no pointer";
}

TEST(WindowAreaKeys, TheyDoNothingWhileAControlHasTheFocus)
{
    Active a;
    const Form1 &f = a.w.form();
    const double x = f.xq[1];
    for (const char *control : {"addq", "VQ"}) {
        a.tabTo(control);
        a.key(Qt::Key_Insert);
        a.key(Qt::Key_Delete);
        a.key(Qt::Key_Equal);
        EXPECT_EQ(f.nq, 1) << control;
        EXPECT_EQ(f.q[1], 12) << control;
        EXPECT_EQ(f.xq[1], x) << control;
    }
    EXPECT_EQ(a.w.findChild<QLabel *>("said"), nullptr)
        << "the live label is no child of the window until the area's first key";
}

TEST(WindowAreaKeys, AMoveByAKeyRedrawsTheFollowedPicture)
{
    OnTheArea a;
    a.w.following().setOn(true);
    const uint64_t before = a.w.following().lastAsked();
    a.key(Qt::Key_Right);
    EXPECT_EQ(a.w.following().lastAsked(), before + 1);
    a.w.following().setOn(false);
}
