/*
 * Drives scene reading, saving and the examples menu through a live window and compares what it
 * then holds with a Scene worked out separately. A test writes its files into its own
 * QTemporaryDir, has the window open them by scenes(), a menu action, openArguments or a drop
 * event, and passes the window to expectOpened, which checks form, bars, label and circles
 * together. Refusals are checked by their absence of effect: a Seen taken before the attempt must
 * match one taken after it, and the text collected in Answers must name the fault. Answers is set
 * up on a window before the first open or save there, so its warnings list starts empty.
 */
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Answers.h"
#include "Probe.h"
#include "SceneShown.h"
#include "Seen.h"

// Scenes opened from files, dropped on the window, named on the command line,
// and saved, as the user meets them in the shown window.

namespace {

// Valid input at its limits: a comment before and between the charges, an empty line, a tab and
// stray spaces around the fields, and 17-digit coordinates that only a full double parse gives
// back. The values 270, 7455 and 50 are the last ones accepted; the refused cases below use 269.9,
// 7455.5 and 51.
const char *const goodScene = "# урок\n"
                              "\n"
                              "density 7\n"
                              "1234.5678901234567 2000.0000000000002 -7\n"
                              "# на краю полосы\n"
                              "  0.1\t270 50  \n"
                              "7455 5295 0\n";

// The same scene as goodScene written as numbers, so the two must be changed together. Positions
// are compared exactly, without a tolerance.
Scene goodCharges()
{
    return chargeSet(
        {{1234.5678901234567, 2000.0000000000002, -7}, {0.1, 270, 50}, {7455, 5295, 0}}, 7);
}

// The window shows exactly the charges of s as an opened scene: charge 1
// current, nothing selected, VQ and the label on charge 1, and a circle for
// each charge, centred on it in the colour of its sign.
void expectOpened(Probe &w, const Scene &s, const std::string &what)
{
    const Form1 &f = w.form();
    // The form is compared with the density removed, because the density is checked on its own
    // below through the bar and lmax. The scene passed in needs at least one charge, since
    // charges[0] is read without a check.
    Scene plain = s;
    plain.density.reset();
    EXPECT_TRUE(take(f) == plain) << what << ": the charges differ";
    EXPECT_EQ(f.ich, 1) << what;
    EXPECT_FALSE(f.sel) << what;
    EXPECT_EQ(w.findChild<QScrollBar *>("VQ")->value(), s.charges[0].q) << what;
    EXPECT_EQ(label(w), chargeCaption(1, s.charges[0].q)) << what;
    if (s.density) {
        EXPECT_EQ(w.findChild<QScrollBar *>("density")->value(), *s.density) << what;
        EXPECT_EQ(f.lmax, *s.density * scene::lmaxUnit) << what;
    }
    // Runs over every possible slot and not just the charges of s, so a circle left over from a
    // longer earlier scene is caught too. Circles count from 1 and charges from 0, hence the i -
    // 1. The ASSERT leaves only this helper; the calling test goes on.
    for (int i = 1; i <= scene::maxCharges; i++) {
        const Surface::Circle &c = w.circle(i);
        ASSERT_EQ(c.exists, i <= int(s.charges.size())) << what << ": circle " << i;
        if (!c.exists)
            continue;
        EXPECT_TRUE(c.visible) << what << ": circle " << i;
        // The subtraction is done in double and rounded to float once, at the end; since the
        // comparison is exact, rounding x or R first could give a different last bit.
        EXPECT_EQ(c.left, float(s.charges[i - 1].x - scene::R)) << what << ": circle " << i;
        EXPECT_EQ(c.top, float(s.charges[i - 1].y - scene::R)) << what << ": circle " << i;
        EXPECT_EQ(c.fill, qcolor(s.charges[i - 1].q)) << what << ": circle " << i;
        EXPECT_EQ(c.tag, "0") << what << ": circle " << i;
    }
}

QByteArray manyCharges(int n)
{
    QByteArray t;
    for (int i = 0; i < n; i++)
        t += QByteArray::number(300 + 100 * (i % 60)) + " 1000 3\n";
    return t;
}

// A file the window refuses, the line its warning names and what it says.
struct BadScene {
    // Also the base of the file's name, and the key by which the test loop picks out "missing" and
    // "folder".
    const char *name;
    QByteArray text; // the file's bytes; "missing" and "folder" are made apart
    int line;        // 0: the file as a whole
    const char *says;
};

// The warning names the file, the line when there is one, and the fault.
void expectNamed(const std::string &message, const QString &path, const BadScene &c)
{
    EXPECT_NE(message.find(path.toStdString()), std::string::npos) << c.name << ": " << message;
    if (c.line > 0)
        EXPECT_NE(message.find("Строка " + std::to_string(c.line) + ":"), std::string::npos)
            << c.name << ": " << message;
    else
        EXPECT_EQ(message.find("Строка"), std::string::npos) << c.name << ": " << message;
    EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
}

} // namespace

TEST(SceneFiles, OpeningAGoodFileReplacesTheSceneAndClearsTheDrawing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("урок.txt");
    writeFile(path, goodScene);

    Shown s;
    Answers answers(s.w);
    s.w.script = {0.3f, 0.6f};
    s.click("addq");
    s.click("go");
    // Proves that lines were on the canvas before the file is opened; otherwise the comparison
    // with a fresh window at the end would show nothing about clearing.
    ASSERT_GT(countPixels(s.w.raster(), blackPixel, s.w.rect()), 200);
    // Emptied here so that the first entry afterwards comes from opening the file, which has to
    // clear before it draws anything else.
    s.w.log.clear();

    EXPECT_TRUE(s.w.scenes().open(path));
    EXPECT_TRUE(answers.warnings.empty());
    expectOpened(s.w, goodCharges(), "opened");
    EXPECT_EQ(s.w.log.front(), "clear");

    // The picture is what the same file gives in a window where nothing was
    // ever drawn: every line is gone.
    Shown fresh;
    Answers quiet(fresh.w);
    ASSERT_TRUE(fresh.w.scenes().open(path));
    EXPECT_EQ(s.w.raster(), fresh.w.raster());
}

TEST(SceneFiles, WithoutADensityLineTheBarStaysWhereItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.txt");
    writeFile(path, "1000 1000 -3\n2000 2000 4\n");
    Shown s;
    Answers answers(s.w);
    // Set before opening, to a value the file doesn't mention. The scene given to expectOpened has
    // no density, so that helper skips the bar and the two checks at the end cover it.
    s.w.findChild<QScrollBar *>("density")->setValue(40);
    ASSERT_TRUE(s.w.scenes().open(path));
    expectOpened(s.w, chargeSet({{1000, 1000, -3}, {2000, 2000, 4}}), "opened");
    EXPECT_EQ(s.w.findChild<QScrollBar *>("density")->value(), 40);
    EXPECT_EQ(s.w.form().lmax, 40 * scene::lmaxUnit);
}

TEST(SceneFiles, ABadFileIsNamedWithItsLineAndChangesNothing)
{
    QTemporaryDir dir;
    // Each text breaks one rule. Empty lines count towards the line number: in "two fields" the
    // short line is third because of the gap before it. The zero-byte text is given its length, 12
    // bytes for the first line and 3 more, because a plain C string would end at the zero. "huge"
    // is one byte over the limit.
    const BadScene cases[] = {
        {"missing", {}, 0, "Такого файла нет"},
        {"folder", {}, 0, "папка"},
        {"two fields", "1000 1000 3\n\n1000 1000\n", 3, "три числа"},
        {"a word", "1000 1000 3\nдва три четыре\n", 2, "не десятичное число"},
        {"q too big", "1000 1000 51\n", 1, "от -50 до 50"},
        {"q not whole", "1000 1000 2.5\n", 1, "целым"},
        {"x not finite", "inf 1000 3\n", 1, "не конечное"},
        {"y NaN", "1000 nan 3\n", 1, "не конечное"},
        {"right of the window", "7455.5 1000 3\n", 1, "вне области"},
        {"in the strip", "1000 269.9 3\n", 1, "вне области"},
        {"above the window", "1000 -5 3\n", 1, "вне области"},
        {"51 charges", manyCharges(51), 51, "больше 50"},
        {"no charge", "# пусто\ndensity 3\n", 0, "нет ни одного заряда"},
        {"density 0", "density 0\n1000 1000 3\n", 1, "density"},
        {"density 257", "1000 1000 3\ndensity 257\n", 2, "от 1 до 256"},
        {"two densities", "density 2\ndensity 3\n1000 1000 3\n", 2, "повторная"},
        {"a zero byte", QByteArray("1000 1000 3\n\0\x01\x02", 15), 2, "нулевой байт"},
        {"not UTF-8", "1000 1000 3\n\xff\xfe\n", 2, "UTF-8"},
        {"huge", QByteArray(qsizetype(sceneMaxBytes) + 1, '#'), 0, "больше"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        QString path = dir.filePath(name + ".txt");
        if (name == "folder") {
            ASSERT_TRUE(QDir(dir.path()).mkdir(name));
            path = dir.filePath(name);
        } else if (name != "missing") {
            writeFile(path, c.text);
        }

        // A new window for each case, brought away from its start-up state by an added charge, a
        // drawing and a double-click on charge 2. A refused file that reset any of these would
        // then show in the comparison with before, which must be taken last.
        Shown s;
        Answers answers(s.w);
        s.w.script = {0.3f, 0.6f};
        s.click("addq");
        s.click("go");
        QTest::mouseDClick(s.win, Qt::LeftButton, {}, at(s.w.form().xq[2], s.w.form().yq[2]));
        const Seen before(s.w);

        EXPECT_FALSE(s.w.scenes().open(path)) << c.name;
        // Stops the test here if the count is wrong, since warnings[0] is read next.
        ASSERT_EQ(answers.warnings.size(), 1u) << c.name;
        const std::string message = answers.warnings[0].toStdString();
        expectNamed(message, path, c);
        EXPECT_EQ(Seen(s.w).changedFrom(before), "") << c.name;
        EXPECT_FALSE(s.w.history().canRedo()) << c.name;
    }
}

TEST(SceneFiles, SavedSceneReopensToTheSameDoublesAndDensity)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("сохранённая.txt");
    Shown s;
    Answers answers(s.w);
    // Random places give positions with every bit of a double in use.
    s.w.script = {0.123456789f, 0.987654321f, 0.333333343f, 0.1f};
    s.click("addq");
    s.click("addqm");
    s.w.findChild<QScrollBar *>("density")->setValue(13);
    s.w.setVQValue(-41);
    // Taken before saving, so the expected charges come from the window and not from the file
    // under test.
    const Scene shown = take(s.w.form());

    ASSERT_TRUE(s.w.scenes().save(path));
    EXPECT_TRUE(answers.warnings.empty());
    // The file is first read without a window, which tells a fault in writing apart from one in
    // opening. The message after ASSERT_FALSE is built only on failure, when read.error does hold
    // a value.
    const SceneRead read = readScene(readFile(path).toStdString(), windowSceneRules);
    ASSERT_FALSE(read.error) << sceneErrorMessage(*read.error);
    EXPECT_EQ(read.scene.density, 13);

    Shown other;
    Answers quiet(other.w);
    ASSERT_TRUE(other.w.scenes().open(path));
    Scene expected = shown;
    // The scene taken from the form carries no density, so the bar's 13 is added by hand to make
    // expectOpened check it.
    expected.density = 13;
    expectOpened(other.w, expected, "reopened");
}

TEST(SceneFiles, ASaveThatFailsSaysWhyAndLeavesWhatWasThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("папка"));
    Shown s;
    Answers answers(s.w);
    const struct {
        QString path;
        const char *says;
    } cases[] = {
        {dir.filePath("папка"), "папка"},
        {dir.filePath("нет/сцена.txt"), "нет"},
    };
    for (const auto &c : cases) {
        // One window serves both cases, so the list is emptied for the count of 1 to mean this
        // attempt alone.
        answers.warnings.clear();
        EXPECT_FALSE(s.w.scenes().save(c.path));
        ASSERT_EQ(answers.warnings.size(), 1u);
        const std::string message = answers.warnings[0].toStdString();
        EXPECT_NE(message.find(c.path.toStdString()), std::string::npos) << message;
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
    EXPECT_TRUE(QFileInfo(dir.filePath("папка")).isDir());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "no file left behind";
}

TEST(SceneFiles, ASaveRefusedByTheFolderKeepsTheOldFile)
{
    // Root writes anywhere, so there is nothing to see for it.
    if (geteuid() == 0)
        GTEST_SKIP() << "run as root: every folder is writable";
    QTemporaryDir dir;
    Shown s;
    Answers answers(s.w);
    const QString old = dir.filePath("только-чтение/сцена.txt");
    ASSERT_TRUE(QDir(dir.path()).mkdir("только-чтение"));
    writeFile(old, "1000 1000 3\n");
    // Only the folder loses its write permission; the old file itself stays writable, so the
    // refusal has to come from creating or replacing a file in the folder. The execute bit stays
    // because the old file is read through this folder at the end. The file must be written before
    // this line.
    QFile::setPermissions(dir.filePath("только-чтение"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(s.w.scenes().save(old));
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_NE(answers.warnings[0].toStdString().find("Прежний файл"), std::string::npos);
    EXPECT_EQ(readFile(old), "1000 1000 3\n");
}

TEST(SceneFiles, ExamplesAreListedByFileNameUnderTheirTitlesAndOpen)
{
    const std::vector<Example> shipped = examplesIn(examplesFolder());
    ASSERT_GE(shipped.size(), 6u);
    Shown s;
    Answers answers(s.w);
    auto *sub = s.w.menu().findChild<QMenu *>("examples");
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), qsizetype(shipped.size()));
    EXPECT_EQ(shipped[0].title, "Диполь");
    for (size_t k = 0; k < shipped.size(); k++) {
        QAction *a = sub->actions()[qsizetype(k)];
        EXPECT_EQ(a->text(), shipped[k].title);
        if (k > 0) {
            // Strictly less, so equal names fail too. QString compares character by character,
            // which means a name starting with "10" would sort before one starting with "2".
            EXPECT_LT(QFileInfo(shipped[k - 1].path).fileName(),
                      QFileInfo(shipped[k].path).fileName());
        }
        const Scene expected = chargesIn(shipped[k].path);
        ASSERT_GE(int(expected.charges.size()), 1) << shipped[k].path.toStdString();
        // All examples open one after another in the same window, so each one also has to replace
        // the one before it.
        a->trigger();
        expectOpened(s.w, expected, shipped[k].title.toStdString());
    }
    EXPECT_TRUE(answers.warnings.empty());
}

TEST(SceneFiles, AnExampleWithoutACommentGoesByItsFileName)
{
    QTemporaryDir dir;
    // The title is the first comment even after an empty line, with the spaces around it cut. The
    // file a.txt has only an empty comment after its charge and falls back to "a"; c.scene is
    // passed over for its extension. Writing b before a shows that the order comes from the names.
    writeFile(dir.filePath("b.txt"), "\n  #   Второй  \n1000 1000 3\n");
    writeFile(dir.filePath("a.txt"), "1000 1000 3\n#\n");
    writeFile(dir.filePath("c.scene"), "# не сцена\n");
    const std::vector<Example> found = examplesIn(dir.path());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].title, "a");
    EXPECT_EQ(found[0].path, dir.filePath("a.txt"));
    EXPECT_EQ(found[1].title, "Второй");
}

TEST(SceneFiles, TheCommandLineOpensItsFileOnceTheWindowRuns)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.txt"), bad = dir.filePath("bad.txt");
    writeFile(good, goodScene);
    // The first line is valid and the second has a charge of 99, so a reader that applied charges
    // as it went would already have changed the scene when it stopped.
    writeFile(bad, "1000 1000 3\n1000 1000 99\n");

    Shown s;
    Answers answers(s.w);
    const Seen start(s.w);
    // The first argument is the program's own name; with nothing after it, no file is opened and
    // no warning appears.
    s.w.openArguments({"zarion"});
    QCoreApplication::processEvents();
    EXPECT_EQ(Seen(s.w).changedFrom(start), "");

    s.w.openArguments({"zarion", bad});
    EXPECT_TRUE(answers.warnings.empty()) << "not before the event loop runs";
    // Opening is put off until events are processed, so each call to openArguments needs this
    // before its result can be seen.
    QCoreApplication::processEvents();
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_NE(answers.warnings[0].toStdString().find("Строка 2:"), std::string::npos);
    EXPECT_EQ(Seen(s.w).changedFrom(start), "") << "the start-up scene stays";

    s.w.openArguments({"zarion", good});
    QCoreApplication::processEvents();
    expectOpened(s.w, goodCharges(), "from the command line");
}

TEST(SceneFiles, AFileDroppedOnTheWindowOpens)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("dropped.txt");
    writeFile(path, goodScene);
    Shown s;
    Answers answers(s.w);

    QMimeData two;
    // The same good file twice, so that only the number of files can be the reason for refusing.
    two.setUrls({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
    QDragEnterEvent refused(QPoint(100, 200), Qt::CopyAction, &two, Qt::LeftButton, {});
    QApplication::sendEvent(&s.w, &refused);
    EXPECT_FALSE(refused.isAccepted()) << "one scene at a time";

    QMimeData one;
    // The events keep a pointer to this object and not a copy, so it has to outlive both the enter
    // and the drop.
    one.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(100, 200), Qt::CopyAction, &one, Qt::LeftButton, {});
    QApplication::sendEvent(&s.w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(100, 200), Qt::CopyAction, &one, Qt::LeftButton, {});
    QApplication::sendEvent(&s.w, &drop);
    expectOpened(s.w, goodCharges(), "dropped");
    EXPECT_TRUE(answers.warnings.empty());
}
