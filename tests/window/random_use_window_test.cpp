// Random use through the real window: mouse input as the window system
// delivers it, clicks on the buttons and the scroll bars' arrows and tracks,
// thumbs let go anywhere, the shortcuts that undo, redo, open and save a
// scene, with the invariants checked after every event through the window's
// own state. After the run, undo all the way back must give the scene it
// started from, and redo all the way the scene it ended with. A failure names
// its seed and step; RANDOM_USE_SEED=<seed> replays that seed alone.

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

#include "RandomUser.h"

namespace {

QtMessageHandler previousHandler = nullptr;

// The charges and the steps to undo when a gesture starts. Whatever a gesture
// does to the charges is undone in one step, so the charges change exactly
// when the steps that can be undone do.
struct Steps {
    Scene charges;
    size_t undoable, kept;
    explicit Steps(Watched &w)
        : charges(take(w.form())), undoable(w.history().undoable()), kept(w.history().size())
    {
    }
    std::string unlike(const Steps &b) const
    {
        const bool changed = !(charges == b.charges);
        if (changed && undoable == b.undoable && kept == b.kept)
            return "the charges changed with no step to undo";
        if (!changed && undoable != b.undoable)
            return "a step to undo for a gesture that left the charges as they were";
        return "";
    }
};

// The context menu is up after a press exactly when it is due; it is closed
// at once, so that the next event goes to the window again.
void checkMenu(Watched &w, User &user)
{
    QWidget *up = QApplication::activePopupWidget();
    if ((up == &w.menu()) != user.menuDue)
        w.watch.note(user.menuDue ? "no menu after a right press on the background"
                                  : "the menu opened where it should not");
    else if (up && up != &w.menu())
        w.watch.note(std::string("a ") + up->metaObject()->className() + " popped up");
    if (up)
        up->close();
    user.menuDue = false;
}

// Presses Ctrl+Z (or Ctrl+Y) while the entry is enabled, no more often than
// there are steps, with the invariants checked after each; the first fault,
// or an empty text.
std::string allTheWay(Watched &w, bool back, int written)
{
    QAction *entry = w.menu().command(back ? "Отменить" : "Повторить");
    for (size_t n = w.history().size(); entry->isEnabled() && n > 0; n--) {
        QTest::keyClick(w.windowHandle(), back ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
        const std::string what = brokenInvariant(w.form(), w.state(), written, true);
        if (!what.empty())
            return (back ? "undoing: " : "redoing: ") + what;
    }
    return entry->isEnabled() ? "more to do than there are steps" : "";
}

// Redo all the way to the last step, undo all the way back to the scene the
// run started from, and redo all the way to the last step again.
std::string undoAndRedoAll(Watched &w, const Scene &start, int written)
{
    std::string what = allTheWay(w, false, written);
    const Scene last = take(w.form());
    if (what.empty())
        what = allTheWay(w, true, written);
    if (what.empty() && !(take(w.form()) == start))
        what = "undo all the way back is not the scene the run started from";
    if (what.empty())
        what = allTheWay(w, false, written);
    if (what.empty() && !(take(w.form()) == last))
        what = "redo all the way does not come back to the last step";
    return what;
}

// Anything but the context menu that pops up would wait for input that never
// comes, so it is noted and closed.
void closeStrayPopups(QTimer &watchdog, Watched &w)
{
    QObject::connect(&watchdog, &QTimer::timeout, [&w] {
        QWidget *up = QApplication::activePopupWidget();
        if (up && up != &w.menu()) {
            w.watch.note(std::string("a ") + up->metaObject()->className() + " popped up");
            up->close();
        }
    });
    watchdog.start(50);
}

// One seed's run; stops at the first broken invariant and reports it.
void run(uint32_t seed, int steps)
{
    Watched w(seed);
    w.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Shortcuts reach the active window only.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const Form1 &f = w.form();
    const Scene start = take(f);
    Files files;
    User user(seed, w, files);

    QTimer watchdog;
    closeStrayPopups(watchdog, w);

    std::deque<std::string> recent;
    Steps before(w);
    Events pending;
    int written = 1;
    // A gesture under way at the last step is finished: a button left down
    // would stay down for the next window.
    for (int step = 1; step <= steps || !pending.empty(); step++) {
        if (pending.empty()) {
            before = Steps(w);
            recent.push_back(user.gesture(step, pending));
            if (recent.size() > 6)
                recent.pop_front();
        }
        pending.front()();
        pending.pop_front();
        checkMenu(w, user);
        if (pending.empty())
            w.watch.note(Steps(w).unlike(before));
        // A release, a click or a double-click ends with the button up.
        const bool released = pending.empty() && recent.back().rfind("move", 0) != 0;
        written = std::max(written, f.nq);
        std::string what = w.watch.fault;
        if (what.empty())
            what = brokenInvariant(f, w.state(), written, released);
        if (!what.empty()) {
            std::string last;
            for (const std::string &r : recent)
                last += "\n  " + r;
            FAIL() << "seed " << seed << ", step " << step << ": " << what
                   << "\nlast gestures:" << last << "\nreplay: RANDOM_USE_SEED=" << seed
                   << " window_tests --gtest_filter=WindowRandomUse.*";
        }
    }
    const std::string what = undoAndRedoAll(w, start, written);
    EXPECT_EQ(what, "") << "seed " << seed << " after " << steps << " steps, " << w.history().size()
                        << " steps to undo";
}

} // namespace

// QTest warns of every event outside the window; while a button is held they
// belong to the run.
void quietOutside(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.startsWith(QStringLiteral("Mouse event at")))
        previousHandler(type, context, text);
}

TEST(WindowRandomUse, InvariantsHoldAfterEveryEvent)
{
    previousHandler = qInstallMessageHandler(quietOutside);
    constexpr int seeds = 6, steps = 1000;
    if (const char *one = std::getenv("RANDOM_USE_SEED"))
        run(uint32_t(std::strtoul(one, nullptr, 10)), steps);
    else
        for (uint32_t seed = 1; seed <= seeds && !HasFailure(); seed++)
            run(seed, steps);
    qInstallMessageHandler(previousHandler);
}
