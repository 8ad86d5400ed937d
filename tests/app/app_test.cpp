// What a gesture means, the commands' states and the messages, as every front
// end gets them from the app: a drag is one step to undo, a right press on
// the background asks for the menu, a Ctrl+press measures, the probe reads
// only over the drawing area, and a file that is no scene is refused in the
// same words everywhere.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppRig.h"
#include "app/App.h"
#include "app/Commands.h"
#include "app/Messages.h"
#include "history/Restore.h"

namespace {

// An app with a charge of +12 at (3000, 2500) and one of -12 at (4500, 2500).
using Lesson = AppRig;

// The same numbers as the window's buttonCode and shiftCode give. right and ctrl are both 2, but
// they go into different arguments, so their order in a call matters.
constexpr int left = 1, right = 2, ctrl = 2;

} // namespace

TEST(App, ADragIsOneStepToUndoFromThePressToTheLastRelease)
{
    Lesson l;
    l.a.press(left, left, 0, 3000, 2500);
    for (int k = 1; k <= 5; k++)
        l.a.move(left, 0, 3000 + 100 * k, 2500 + 50 * k);
    // A second button down and up again within the drag is no step of its own.
    l.a.press(right, left | right, 0, 3500, 2750);
    // The second argument is the buttons still held. Here left is still down, so the step stays
    // open; the next release passes 0 and closes it.
    l.a.release(right, left, 0, 3500, 2750);
    l.a.release(left, 0, 0, 3500, 2750);
    EXPECT_EQ(l.a.f.xq[1], 3500);
    // Two presses, five moves and two releases have left a single step.
    EXPECT_EQ(l.a.h.size(), 1u);
    EXPECT_TRUE(l.a.enabled(Command::undo));
    EXPECT_FALSE(l.a.enabled(Command::redo));
    ASSERT_TRUE(l.a.undo());
    EXPECT_EQ(l.a.f.xq[1], 3000);
    EXPECT_EQ(l.a.f.yq[1], 2500);
    EXPECT_TRUE(l.a.enabled(Command::redo));

    // A release that went elsewhere (a dialog took it) ends the step at the
    // next press.
    l.a.press(left, left, 0, 4500, 2500);
    l.a.move(left, 0, 5000, 3000);
    // This press falls on the background while the first drag has had no release. It closes that
    // drag's step, and as it changes nothing itself, the single undo below reaches the drag and
    // puts the charge back at 4500.
    l.a.press(left, left, 0, 100, 4000);
    l.a.release(left, 0, 0, 100, 4000);
    ASSERT_TRUE(l.a.undo());
    EXPECT_EQ(l.a.f.xq[2], 4500) << "the first drag is a step of its own";
}

TEST(App, ARightPressAloneOnTheBackgroundAsksForTheMenu)
{
    // The menu needs the right button down alone and the pointer off every charge. The edge
    // belongs to the circle: 3100 is 100 twips from the centre at 3000 and still hits, 3101
    // misses.
    const struct {
        const char *what;
        int button, buttons;
        double x, y;
        bool onCharge, menu;
    } cases[] = {
        {"right, on the background", right, right, 1000, 4000, false, true},
        {"right, on a charge", right, right, 3050, 2550, true, false},
        {"right, on a circle's edge", right, right, 3100, 2500, true, false},
        {"right, just off the edge", right, right, 3101, 2500, false, true},
        {"right with left held", right, left | right, 1000, 4000, false, false},
        {"left", left, left, 1000, 4000, false, false},
    };
    for (const auto &k : cases) {
        // A fresh lesson for each case, since none of them sends the release that would end its
        // press.
        Lesson l;
        EXPECT_EQ(l.a.onCharge(k.x, k.y), k.onCharge) << k.what;
        EXPECT_EQ(l.a.press(k.button, k.buttons, 0, k.x, k.y), k.menu) << k.what;
    }
    // The menu takes the release: the press ends its own step, and a move
    // after it drags nothing.
    Lesson l;
    ASSERT_TRUE(l.a.press(right, right, 0, 1000, 4000));
    EXPECT_FALSE(l.a.enabled(Command::undo));
    // A long touch follows the same rule as the right press: the menu on the background, none on a
    // charge.
    ASSERT_TRUE(l.a.longTouch(1000, 4000));
    EXPECT_FALSE(l.a.longTouch(3000, 2500)) << "a long touch on a charge drags it";
}

TEST(App, ACtrlPressMeasuresOnTheBackgroundAndStillReachesTheHandler)
{
    Lesson l;
    // The point is midway between the charges and 1000 twips below them, well clear of both
    // circles.
    l.a.press(left, left, ctrl, 3750, 3500);
    EXPECT_FALSE(l.w.segments.empty());
    ASSERT_EQ(l.w.labels.size(), 1u);
    EXPECT_EQ(l.a.f.xm, 3750) << "the press handler ran as well";
    l.a.release(left, 0, ctrl, 3750, 3500);

    Lesson on;
    on.a.press(left, left, ctrl, 3000, 2500);
    EXPECT_TRUE(on.w.segments.empty()) << "on a charge it drags";
    EXPECT_TRUE(on.w.labels.empty());
    Lesson plain;
    plain.a.press(left, left, 0, 3750, 3500);
    EXPECT_TRUE(plain.w.segments.empty()) << "without Ctrl nothing is measured";
}

TEST(App, TheProbeReadsWhileOnAndOverTheDrawingAreaAlone)
{
    Lesson l;
    EXPECT_FALSE(l.a.probe(3750, 3500)) << "off";
    l.a.setChecked(Command::probe, true);
    EXPECT_TRUE(l.a.checked(Command::probe));
    // The left edge is inside and the right one outside: 0 reads and 7455 does not. At the top,
    // 270 is still outside and 270.5 reads; at the bottom, 5295 is outside.
    const struct {
        double x, y;
        bool reads;
    } points[] = {{3750, 3500, true},  {0, 3500, true},      {-1, 3500, false},
                  {7455, 3500, false}, {7454.9, 3500, true}, {3750, 270, false},
                  {3750, 270.5, true}, {3750, 5295, false}};
    for (const auto &p : points)
        EXPECT_EQ(bool(l.a.probe(p.x, p.y)), p.reads) << p.x << ", " << p.y;
    // The distance to the charge is zero here, so the potential has no finite value. The probe
    // still returns a reading, with a dash in place of the number.
    EXPECT_EQ(l.a.probe(3000, 2500)->phi, "φ = —") << "on a centre";
}

TEST(App, OptionsAreOffAtStartAndEachTurnsOnAlone)
{
    Lesson l;
    const Command options[] = {Command::precise, Command::fieldLines, Command::map, Command::family,
                               Command::arrows};
    for (Command c : options)
        EXPECT_FALSE(l.a.checked(c));
    for (Command c : options) {
        // Each option is compared with the whole list, so one that switched another on or off
        // would show. It is turned off again below so that the next round starts with all of them
        // off.
        l.a.setChecked(c, true);
        for (Command d : options)
            EXPECT_EQ(l.a.checked(d), c == d);
        l.a.setChecked(c, false);
    }
    // Comparing with a default PictureOptions also covers settings that the list above does not
    // name.
    EXPECT_EQ(l.a.options, PictureOptions{});
}

TEST(App, AFileThatIsNoSceneIsRefusedInTheSameWordsEverywhere)
{
    Lesson l;
    const std::string head = "Не удалось открыть сцену из файла «плохо.txt».\n";
    // In turn: a charge with its third number absent, an x beyond the right edge at 7455, an empty
    // file and bytes that are not UTF-8. The empty file has no line to blame, so only the common
    // opening is checked for it.
    const struct {
        std::string bytes, says;
    } cases[] = {
        {"1000 1000\n", "Строка 1: "},
        {"9000 1000 5\n", "Строка 1: "},
        {"", ""},
        {"\xff\xfe", "Строка 1: "},
    };
    for (const auto &k : cases) {
        const std::string m = l.a.openScene("плохо.txt", k.bytes);
        // rfind from position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(m.rfind(head + k.says, 0), 0u) << m;
        EXPECT_EQ(m.back(), '.') << m;
    }
    EXPECT_FALSE(l.a.enabled(Command::undo)) << "a refused file is no step";
    EXPECT_EQ(cannotOpen("x", ReadFault::unreadable),
              "Не удалось открыть сцену из файла «x».\nФайл не удалось прочитать.");
    // An empty message means the scene was opened.
    EXPECT_EQ(l.a.openScene("один.txt", "100 400 7\ndensity 3\n"), "");
    const std::string saved = l.a.sceneText();
    // The line breaks on both sides make sure the charge stands on a line of its own, not as part
    // of longer numbers.
    EXPECT_NE(saved.find("\n100 400 7\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\ndensity 3\n"), std::string::npos) << saved;
}

TEST(App, ALessonStartedWithASceneHasNothingToUndoBeforeIt)
{
    Lesson l;
    // Unlike a scene opened during the lesson, the starting one replaces the rig's charges without
    // leaving a step.
    EXPECT_EQ(l.a.startWith("урок.txt", "1000 1000 5\n2000 2000 -6\ndensity 4\n"), "");
    EXPECT_EQ(l.a.f.nq, 2);
    EXPECT_EQ(l.w.dens, 4);
    EXPECT_FALSE(l.a.enabled(Command::undo));
    EXPECT_EQ(l.a.startWith("плохо.txt", "1000\n").rfind(cannotOpen("плохо.txt") + "Строка 1", 0),
              0u);
    EXPECT_EQ(l.a.f.nq, 2) << "a bad scene leaves the lesson as it was";
}

TEST(App, CapitalisedTakesTheFirstLetterOfEitherAlphabet)
{
    // In UTF-8 the small letters from р to я, and ё, begin with another byte than their capitals,
    // while those from а to п keep theirs; hence a word from each group. A first character that is
    // no letter, or an empty text, comes back unchanged.
    const std::pair<const char *, const char *> cases[] = {
        {"строка 3", "Строка 3"}, {"ёж", "Ёж"},   {"абв", "Абв"}, {"яма", "Яма"},
        {"line", "Line"},         {"«x»", "«x»"}, {"", ""},       {"Уже", "Уже"},
    };
    for (const auto &[from, to] : cases)
        EXPECT_EQ(capitalised(from), to) << from;
}

TEST(Examples, TheTitleIsTheFirstCommentAtTheTopElseTheFileName)
{
    const struct {
        std::string text, name, title;
    } cases[] = {
        {"# Диполь\n3000 2500 12\n", "1-dipole.txt", "Диполь"},
        {"  #   Кольцо  \r\n", "5.txt", "Кольцо"},
        {"#\n# Второй\n", "x.txt", "Второй"},
        {"3000 2500 12\n", "1-dipole.txt", "1-dipole"},
        {"", "a.b.txt", "a.b"},
        {"", "без точки", "без точки"},
        {std::string(20, '\n') + "# поздно\n", "late.txt", "late"},
        {std::string(19, '\n') + "# вовремя\n", "t.txt", "вовремя"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(exampleTitle(k.text, k.name), k.title) << k.name;
}

TEST(Commands, EachHasOneNameAndNoKeyRunsTwo)
{
    std::set<std::string> names, keys;
    for (const CommandEntry &e : commandTable()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        // Comparing addresses shows that the lookup returns this very entry, which would fail for
        // one of two entries sharing an id.
        EXPECT_EQ(&commandEntry(e.id), &e) << e.name;
        // The set of keys is shared by all the commands, so insert reports a key already taken by
        // another one.
        for (const char *k : e.keys)
            EXPECT_TRUE(keys.insert(k).second) << k;
    }
}
