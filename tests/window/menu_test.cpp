/*
 * Drives the window by mouse and keyboard and checks what its context menu lists, where it opens
 * and what its commands do. A test puts file names into Answers::files before it gives a command;
 * the choosers take them in order, and the test then reads what was asked, printed and warned
 * about. The outcome is read straight afterwards from the form, the clipboard, the disk or the
 * raster. Mouse positions are in pixels and the form's coordinates in twips, 15 to a pixel, so a
 * press at (100, 200) reaches the form as (1500, 3000).
 */
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Answers.h"
#include "Probe.h"

// The context menu and the shortcuts: where the menu opens and where it does
// not, what it lists, and each shortcut running its command wherever the
// focus is.

namespace {

// Null when no popup is open, which is what the tests of presses that open nothing compare with.
QWidget *popup() { return QApplication::activePopupWidget(); }

// Does nothing when no popup is open, so it can also follow a check that expects none: a menu
// opened by mistake then fails that check and not the ones after it.
void closePopup()
{
    if (QWidget *p = popup())
        p->close();
}

} // namespace

// Compares the menu's own entries with the table, in order and without separators. A submenu
// counts as one entry under its title, and what it holds is not looked into.
TEST(ContextMenu, ListsEveryCommandWithItsShortcut)
{
    Shown s;
    const std::pair<const char *, const char *> expected[] = {
        {"Открыть сцену…", "Ctrl+O"},
        {"Сохранить сцену…", "Ctrl+S"},
        {"Примеры", ""},
        {"Сохранить рисунок…", "Ctrl+E"},
        {"Сохранить рисунок SVG…", ""},
        {"Копировать рисунок", "Ctrl+C"},
        {"Печать…", "Ctrl+P"},
        {"Ссылка на сцену", ""},
        {"Отменить", "Ctrl+Z"},
        {"Повторить", "Ctrl+Shift+Z; Ctrl+Y"},
        {"Точные линии", "Ctrl+L"},
        {"Силовые линии", "Ctrl+F"},
        {"Карта потенциала", "Ctrl+M"},
        {"Семейство эквипотенциалей", "Ctrl+D"},
        {"Стрелки поля", "Ctrl+G"},
        {"Во весь экран", "F11"},
        {"Следить за зарядами", "Ctrl+R"},
        {"Зонд", "Ctrl+I"},
        {"Сетка", "Ctrl+K"},
        {"Рулетка", "Ctrl+Shift+L"},
        {"Вольтметр", "Ctrl+Shift+V"},
        {"Датчик поля", "Ctrl+Shift+E"},
        {"Убрать датчики", ""},
        {"Язык", ""},
    };
    std::vector<std::pair<std::string, std::string>> listed;
    // An entry joins the list after its checks, so listed.size() is the current entry's index in
    // the table: 10 is "Точные линии" and 20 "Вольтметр", the two ends of the checkable run, while
    // 21 and 22 are the sensors' commands.
    for (QAction *a : s.w.menu().actions()) {
        if (a->isSeparator())
            continue;
        // The options and the tools have a check mark, off at start; the
        // sensors' commands none, and the languages are a submenu.
        EXPECT_EQ(a->isCheckable(), listed.size() >= 10 && listed.size() <= 20 && !a->menu())
            << a->text().toStdString();
        EXPECT_FALSE(a->isChecked()) << a->text().toStdString();
        // An entry may have several shortcuts, joined here as the table writes them:
        // "Ctrl+Shift+Z; Ctrl+Y". PortableText spells the keys alike on every platform and in
        // every language.
        QStringList keys;
        for (const QKeySequence &k : a->shortcuts())
            keys << k.toString(QKeySequence::PortableText);
        listed.emplace_back(a->text().toStdString(), keys.join("; ").toStdString());
    }
    // A differing count ends the test here, since the loop below uses one index for both lists.
    ASSERT_EQ(listed.size(), std::size(expected));
    for (size_t k = 0; k < listed.size(); k++) {
        EXPECT_EQ(listed[k].first, expected[k].first);
        EXPECT_EQ(listed[k].second, expected[k].second) << expected[k].first;
    }
}

TEST(ContextMenu, ARightPressOnTheBackgroundOpensItAfterThePressHandler)
{
    Shown s;
    Form1 &f = s.w.form();
    QTest::mousePress(s.win, Qt::RightButton, {}, QPoint(100, 200));
    // The press alone opens the menu, before any release.
    EXPECT_EQ(popup(), &s.w.menu());
    EXPECT_EQ(f.xm, 1500) << "the press reached the window's handler first";
    EXPECT_EQ(f.ym, 3000);
    closePopup();
    QTest::mouseRelease(s.win, Qt::RightButton, {}, QPoint(100, 200));

    for (Qt::MouseButton b : {Qt::LeftButton, Qt::MiddleButton}) {
        QTest::mouseClick(s.win, b, {}, QPoint(100, 200));
        EXPECT_EQ(popup(), nullptr) << b;
        closePopup();
    }
    // The strip's controls keep a right press to themselves.
    for (const char *name : {"qtxt", "densit", "addq"}) {
        QTest::mouseClick(s.win, Qt::RightButton, {}, middleOf(s.w, name));
        EXPECT_EQ(popup(), nullptr) << name;
        closePopup();
    }
}

TEST(ContextMenu, ARightPressOnACircleDragsItInstead)
{
    Shown s;
    Form1 &f = s.w.form();
    // Just inside the edge.
    const QPoint edge = at(f.xq[1] + 90, f.yq[1]);
    // 90 twips are 6 pixels right of the centre, so the press is off the middle but still on the
    // circle.
    QTest::mousePress(s.win, Qt::RightButton, {}, edge);
    EXPECT_EQ(popup(), nullptr);
    closePopup();
    // The tag is "1" while the circle is held and "0" again after the release.
    EXPECT_EQ(s.w.shapeTag(1), "1");
    QTest::mouseMove(s.win, QPoint(100, 200));
    // The centre lands on the pointer itself, at 100 * 15 and 200 * 15; the 90 twips between the
    // centre and the press point are not kept.
    EXPECT_EQ(f.xq[1], 1500);
    EXPECT_EQ(f.yq[1], 3000);
    QTest::mouseRelease(s.win, Qt::RightButton, {}, QPoint(100, 200));
    EXPECT_EQ(s.w.shapeTag(1), "0");
}

TEST(ContextMenu, TheMenuKeyAndShiftF10OpenItWhereverTheFocusIs)
{
    Active a;
    for (const char *name : {"addq", "VQ", "density"}) {
        a.tabTo(name);
        a.key(Qt::Key_Menu);
        EXPECT_EQ(popup(), &a.w.menu()) << "Menu key on " << name;
        closePopup();

        a.key(Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(popup(), &a.w.menu()) << "Shift+F10 on " << name;
        closePopup();

        // The menu events a right press on a control gives, and those some
        // window systems send after the Menu key, open nothing more.
        QWidget *focus = QApplication::focusWidget();
        for (auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
            // Sent straight to the focused control. sendEvent returns once the event is handled,
            // so a menu opened by it would already show in popup().
            QContextMenuEvent e(reason, QPoint(2, 2), focus->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(focus, &e);
            EXPECT_EQ(popup(), nullptr) << name;
            closePopup();
        }
    }
}

// Each focus gets a fresh window, so the counts in asked and printed start from zero and the scene
// from its single charge.
TEST(Shortcuts, EachRunsItsCommandWhereverTheFocusIs)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath("a.txt");
    writeFile(scene, "1000 1000 -5\n2000 2000 6\n");
    for (const char *name : {"addq", "VQ", "clear"}) {
        Active a;
        Answers answers(a.w);
        Form1 &f = a.w.form();
        a.tabTo(name);

        // One name serves one chooser, so the list is filled again before the next command that
        // needs an answer.
        answers.files = {scene};
        a.key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(answers.asked.size(), 1u) << name;
        EXPECT_EQ(answers.asked[0].title, "Открыть сцену");
        EXPECT_FALSE(answers.asked[0].save);
        EXPECT_EQ(f.nq, 2) << name;

        const QString saved = dir.filePath(QString::fromLatin1(name) + ".txt");
        answers.files = {saved};
        a.key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(answers.asked.size(), 2u) << name;
        EXPECT_EQ(answers.asked[1].title, "Сохранить сцену");
        EXPECT_TRUE(answers.asked[1].save);
        EXPECT_EQ(answers.asked[1].folder, dir.path()) << "starts where the last file was";
        EXPECT_TRUE(QFileInfo(saved).isFile()) << name;

        // No name is left for this chooser, so it ends cancelled, yet it is still recorded as the
        // third one asked.
        a.key(Qt::Key_E, Qt::ControlModifier); // cancelled
        ASSERT_EQ(answers.asked.size(), 3u) << name;
        EXPECT_EQ(answers.asked[2].title, "Сохранить рисунок");

        // Emptied first, so that the picture copied in the previous round cannot pass for this
        // one.
        QGuiApplication::clipboard()->clear();
        a.key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(497, 353)) << name;

        a.key(Qt::Key_P, Qt::ControlModifier);
        ASSERT_EQ(answers.printed.size(), 1u) << name;
        EXPECT_EQ(answers.printed[0], &a.w.picture());

        // A single step back reaches the opening, so the save, the cancelled export, the copy and
        // the print between them are no steps of the history.
        a.key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(f.nq, 1) << name << ": the opening undone";
        a.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(f.nq, 2) << name << ": and redone";
        // Undone once more, so that Ctrl+Y has something to redo: the count goes 2, 1, 2.
        a.key(Qt::Key_Z, Qt::ControlModifier);
        a.key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(f.nq, 2) << name << ": and redone with Ctrl+Y";
        EXPECT_TRUE(answers.warnings.empty()) << name;
    }
}

TEST(Pictures, SavedAsPngOrSvgByTheNameAndRefusedOtherwise)
{
    QTemporaryDir dir;
    Shown s;
    Answers answers(s.w);
    s.click("go");
    const QString png = dir.filePath("рисунок.png"), svg = dir.filePath("рисунок.svg"),
                  bmp = dir.filePath("рисунок.bmp");
    // Each of the three runs below takes the next name, and the format follows from its extension.
    answers.files = {png, svg, bmp};
    for (int k = 0; k < 3; k++)
        s.w.scenes().chooseAndSavePicture();
    ASSERT_EQ(answers.asked.size(), 3u);
    EXPECT_TRUE(answers.asked[0].save);
    EXPECT_TRUE(answers.asked[0].filters.filter("*.png").size() == 1 &&
                answers.asked[0].filters.filter("*.svg").size() == 1)
        << answers.asked[0].filters.join(";").toStdString();

    // A file that is missing or no image would load as a null QImage of size 0 by 0, so the size
    // also proves that it was written.
    const QImage saved(png);
    EXPECT_EQ(saved.size(), QSize(497, 353));
    EXPECT_TRUE(readFile(svg).contains("<svg"));
    EXPECT_FALSE(QFileInfo::exists(bmp));
    ASSERT_EQ(answers.warnings.size(), 1u) << "the .bmp alone is refused";
    EXPECT_TRUE(answers.warnings[0].contains(bmp)) << answers.warnings[0].toStdString();

    // From its own entry the chooser offers SVG first; the name decides all
    // the same.
    answers.files = {dir.filePath("из меню.svg")};
    // Triggers the action directly, with no menu open.
    s.w.menu().command("Сохранить рисунок SVG…")->trigger();
    ASSERT_EQ(answers.asked.size(), 4u);
    EXPECT_TRUE(answers.asked[3].filters.value(0).contains("*.svg"))
        << answers.asked[3].filters.join(";").toStdString();
    EXPECT_TRUE(readFile(dir.filePath("из меню.svg")).contains("<svg"));
}

// A scene file that turns the grid and the tools on checks them in the menu,
// so that their keys turn them off at the first press.
TEST(Shortcuts, TheToolsAFileTurnsOnAreCheckedAndTheirKeysTurnThemOff)
{
    QTemporaryDir dir;
    const QString scene = dir.filePath("a.txt");
    writeFile(scene, "1000 1000 -5\ngrid\ntape 600 600 1200 600\nvoltmeter 600 900 1200 900\n");
    Active a;
    Answers answers(a.w);
    answers.files = {scene};
    a.key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(a.w.form().nq, 1);
    // Finds an entry by its text. An unknown text is reported as a failure of its own, since the
    // false returned for it would otherwise read as "not checked".
    const auto checked = [&](const char *text) {
        for (QAction *m : a.w.menu().actions()) {
            if (m->text() == QString::fromUtf8(text))
                return m->isChecked();
        }
        ADD_FAILURE() << text;
        return false;
    };
    EXPECT_TRUE(checked("Сетка") && checked("Рулетка") && checked("Вольтметр"));
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // One press each: a shortcut flips the check mark, so an entry left unchecked by the opening
    // would be turned on here instead of off.
    a.key(Qt::Key_K, Qt::ControlModifier);
    a.key(Qt::Key_L, both);
    a.key(Qt::Key_V, both);
    EXPECT_FALSE(checked("Сетка") || checked("Рулетка") || checked("Вольтметр"));
    // The tools must leave the raster too, not only lose their check marks.
    EXPECT_TRUE(a.w.picture().raster().marks().empty());
    EXPECT_FALSE(a.w.picture().raster().grid());
}
