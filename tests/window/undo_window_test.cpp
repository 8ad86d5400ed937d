/*
 * Drives the window with synthetic clicks, drags and menu triggers and compares Scene snapshots,
 * got with take, from before and after each command. A test builds its own Undoing, so its history
 * starts empty, and passes the snapshot from before a command to expectOneStep, which undoes and
 * redoes that command. Comparing charges alone would miss a stale picture, so expectCircles also
 * checks the circles on the surface against the form. The later tests cover the order of steps, an
 * undo in the middle of a drag and a press whose release goes to a menu.
 */
#include <QAction>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Answers.h"
#include "Probe.h"
#include "Seen.h"

// Undo and redo through the real window: each command a user gives is one
// step, put back and brought again to the bit, and the menu's entries are
// enabled exactly when there is something to undo or redo.

namespace {

// The members are initialised from w, which the base Shown has already built by then. The two
// entries are looked up by their Russian captions, so a changed caption breaks the lookup.
struct Undoing : Shown {
    Answers answers{w};
    QAction *undoEntry = w.menu().command("Отменить");
    QAction *redoEntry = w.menu().command("Повторить");

    void undo() { undoEntry->trigger(); }
    void redo() { redoEntry->trigger(); }
    void dragTo(int i, QPoint p, Qt::MouseButton b = Qt::LeftButton)
    {
        const Form1 &f = w.form();
        QTest::mousePress(win, b, {}, at(f.xq[i], f.yq[i]));
        // f refers to the live form, so the centre is read again after the press. The pointer
        // stops halfway first: from (100, 100) to (50, 100) it passes (75, 100).
        QTest::mouseMove(win, (at(f.xq[i], f.yq[i]) + p) / 2);
        QTest::mouseMove(win, p);
        QTest::mouseRelease(win, b, {}, p);
    }
    void doubleClick(int i)
    {
        QTest::mouseDClick(win, Qt::LeftButton, {}, at(w.form().xq[i], w.form().yq[i]));
    }
    // Undo gives back the charges before the command and redo those after
    // it, each shown as they are; then the step is done again.
    void expectOneStep(const Scene &before, const std::string &what)
    {
        const Scene after = take(w.form());
        // Without a change the comparisons below would hold even if undo and redo did nothing.
        ASSERT_FALSE(before == after) << what << ": the command changed nothing";
        EXPECT_TRUE(undoEntry->isEnabled()) << what;
        EXPECT_FALSE(redoEntry->isEnabled()) << what;
        undo();
        EXPECT_TRUE(take(w.form()) == before) << what << ": undone";
        EXPECT_TRUE(redoEntry->isEnabled()) << what;
        expectCircles(what + ", undone");
        // Leaves the command in force, so that the next one in the test starts from its result.
        redo();
        EXPECT_TRUE(take(w.form()) == after) << what << ": redone";
        EXPECT_FALSE(redoEntry->isEnabled()) << what;
        expectCircles(what + ", redone");
    }
    void expectCircles(const std::string &what)
    {
        const Form1 &f = w.form();
        EXPECT_FALSE(f.sel) << what;
        // Goes past nq on purpose: with two charges, circle 3 and those above it must not exist,
        // which catches a circle left behind by an undone add.
        for (int i = 1; i <= scene::maxCharges; i++) {
            const Surface::Circle &c = w.circle(i);
            ASSERT_EQ(c.exists, i <= f.nq) << what << ": circle " << i;
            if (!c.exists)
                continue;
            EXPECT_EQ(c.left, float(f.xq[i] - f.R)) << what << ": circle " << i;
            EXPECT_EQ(c.top, float(f.yq[i] - f.R)) << what << ": circle " << i;
            EXPECT_EQ(c.fill, qcolor(f.q[i])) << what << ": circle " << i;
            EXPECT_EQ(c.tag, "0") << what << ": circle " << i;
        }
    }
};

} // namespace

TEST(UndoInTheWindow, NothingToUndoAfterStartUpOrARefusedCommand)
{
    Undoing u;
    EXPECT_FALSE(u.undoEntry->isEnabled());
    EXPECT_FALSE(u.redoEntry->isEnabled());
    // Has to come before the double click, which selects a charge and would give delq something to
    // delete.
    u.click("delq"); // nothing selected: refused with a beep
    u.click("go");
    u.click("clear");
    u.doubleClick(1);
    EXPECT_EQ(u.w.beeps, 1);
    EXPECT_FALSE(u.undoEntry->isEnabled());
    EXPECT_EQ(u.w.history().size(), 0u);
}

TEST(UndoInTheWindow, EveryCommandIsOneStep)
{
    Undoing u;
    Form1 &f = u.w.form();
    // Two values for each of the two adds.
    u.w.script = {0.25f, 0.5f, 0.75f, 0.5f};

    Scene before = take(f);
    u.click("addq");
    u.expectOneStep(before, "add +q");

    before = take(f);
    u.click("addqm");
    u.expectOneStep(before, "add -q");

    before = take(f);
    u.dragTo(2, QPoint(50, 100), Qt::RightButton);
    u.expectOneStep(before, "a drag with the right button");

    // Taken before the double click: selecting is no step of its own, so one undo must lead back
    // to here.
    before = take(f);
    u.doubleClick(2);
    ASSERT_TRUE(f.sel);
    u.click("delq");
    u.expectOneStep(before, "delete");

    before = take(f);
    QTest::mouseClick(u.win, Qt::LeftButton, {}, partOf(u.w, "VQ", QStyle::SC_ScrollBarAddLine));
    u.expectOneStep(before, "VQ");

    QTemporaryDir dir;
    writeFile(dir.filePath("s.txt"), "1000 1000 -5\n2000 2000 6\n3000 3000 7\n");
    before = take(f);
    u.w.scenes().open(dir.filePath("s.txt"));
    u.expectOneStep(before, "open");

    before = take(f);
    u.w.menu().findChild<QMenu *>("examples")->actions().constFirst()->trigger();
    u.expectOneStep(before, "an example");
    EXPECT_TRUE(u.answers.warnings.empty());
}

TEST(UndoInTheWindow, UndoGoesBackStepByStepAndANewStepDropsTheRedos)
{
    Undoing u;
    Form1 &f = u.w.form();
    u.w.script = {0.25f, 0.5f, 0.75f, 0.5f, 0.5f, 0.9f};
    const Scene start = take(f);
    u.click("addq");
    const Scene one = take(f);
    u.click("addq");
    u.dragTo(3, QPoint(300, 300));
    // Three steps are on the history: two adds and a drag. These two undos take back the drag and
    // the second add.
    u.undo();
    u.undo();
    EXPECT_TRUE(take(f) == one);
    u.undo();
    EXPECT_TRUE(take(f) == start);
    EXPECT_FALSE(u.undoEntry->isEnabled());
    u.redo();
    EXPECT_TRUE(take(f) == one);
    // Given while the second add and the drag could still be redone; both are dropped.
    u.click("addqm");
    EXPECT_FALSE(u.redoEntry->isEnabled()) << "the steps after it are gone";
    u.undo();
    EXPECT_TRUE(take(f) == one);
}

TEST(UndoInTheWindow, UndoWithTheButtonHeldEndsTheDrag)
{
    Undoing u;
    Form1 &f = u.w.form();
    const Scene start = take(f);
    const QPoint centre = at(f.xq[1], f.yq[1]);
    QTest::mousePress(u.win, Qt::LeftButton, {}, centre);
    QTest::mouseMove(u.win, QPoint(100, 100));
    EXPECT_TRUE(u.undoEntry->isEnabled()) << "the drag under way can be undone";
    u.undo();
    EXPECT_TRUE(take(f) == start);
    u.expectCircles("undone while held");
    QTest::mouseMove(u.win, QPoint(150, 150));
    EXPECT_TRUE(take(f) == start) << "the circle no longer follows";
    QTest::mouseRelease(u.win, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_TRUE(u.redoEntry->isEnabled());
    u.redo();
    // Pixel 100 at 15 twips each. The move to pixel 150 came after the undo and would have given
    // 2250.
    EXPECT_EQ(f.xq[1], 1500);
    EXPECT_EQ(f.yq[1], 1500);
}

TEST(UndoInTheWindow, AMenuThatTookTheReleaseLeavesNoStepOpen)
{
    Undoing u;
    Form1 &f = u.w.form();
    // The menu takes the release of the press that opened it.
    QTest::mousePress(u.win, Qt::RightButton, {}, QPoint(20, 300));
    ASSERT_EQ(QApplication::activePopupWidget(), &u.w.menu());
    QTest::mouseRelease(u.win, Qt::RightButton, {}, QPoint(20, 300));
    ASSERT_EQ(QApplication::activePopupWidget(), &u.w.menu());
    QApplication::activePopupWidget()->close();
    u.w.script = {0.25f, 0.5f};
    u.click("addq");
    // Had the press left a step open, the add and the drag after it could run together into one;
    // the sizes 1 and then 2 show them apart.
    EXPECT_EQ(u.w.history().size(), 1u);
    const Scene added = take(f);
    u.dragTo(2, QPoint(300, 300));
    EXPECT_EQ(u.w.history().size(), 2u) << "the drag is a step of its own";
    u.undo();
    EXPECT_TRUE(take(f) == added) << "only the drag undone";
}
