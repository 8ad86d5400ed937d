// A lesson in a link: every position comes back to the bit, a full scene
// stays short, and a link that is cut, altered, too big or from a newer
// version is refused whole, the lesson it reached kept as it was.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "AppRig.h"
#include "app/App.h"
#include "app/Link.h"
#include "app/Messages.h"
#include "history/Restore.h"

namespace {

// Sets charges, density and options only; the tools and the grid stay as a new Scene has them, and
// tooled() or the caller adds them.
Lesson lesson(std::vector<Charge> charges, int density = 1, PictureOptions o = {})
{
    Lesson l;
    l.scene.charges = std::move(charges);
    l.scene.density = density;
    l.options = o;
    return l;
}

// The values go by position, one for each of the five options; an option added to the struct later
// would keep its default here until it is given a value too.
constexpr PictureOptions all{true, true, true, true, true};

// Replaces all three kinds of tool at once: nullopt or an empty list takes away what the lesson
// had.
Lesson tooled(Lesson l, std::optional<Tape> t, std::optional<Voltmeter> v, std::vector<Sensor> s)
{
    l.scene.tape = t;
    l.scene.voltmeter = v;
    l.scene.sensors = std::move(s);
    return l;
}

// Fifty charges at every kind of position the pointer and the add commands
// give: whole twips, quarters, floats and doubles with all their digits.
Lesson fullLesson()
{
    // A fixed seed gives the same lesson in each run. The standard fixes the engine's numbers but
    // not how a distribution turns them into doubles, so positions may differ between standard
    // libraries, and the tests bound a link's length instead of naming it.
    std::mt19937_64 g(7);
    // Starting one twip below the strip leaves room for the rounding down further on, which lowers
    // y by less than 1 and so cannot put a centre into the strip.
    std::uniform_real_distribution<double> x(0, scene::clientWidth),
        y(scene::stripHeight + 1, scene::clientHeight);
    std::vector<Charge> c;
    for (int i = 0; i < scene::maxCharges; i++) {
        double u = x(g), v = y(g);
        // Of each four charges, one has x on a quarter and y whole, one has float precision, and
        // two keep all the digits of a double. For example, x = 1234.567 becomes floor(4938.268) /
        // 4 = 1234.5.
        if (i % 4 == 1) {
            u = std::floor(u * 4) / 4;
            v = std::floor(v);
        } else if (i % 4 == 2) {
            // Going through float drops the bits a float cannot hold; the position is still stored
            // as a double.
            u = double(float(u));
            v = double(float(v));
        }
        // With fifty charges the values run from -50 to 48 in steps of 2, within the ±50 a link
        // may carry. The cast is needed because braces do not allow an int to be narrowed.
        c.push_back({u, v, int16_t(i * 2 - 50)});
    }
    return lesson(c, scene::maxDensity, all);
}

// The start-up scene alone.
struct OnWindow : AppRig {
    OnWindow() : AppRig(false) {}
};

} // namespace

// Writes each lesson as a fragment, reads it back and compares scene and options. The fragment
// must be read in three forms: after a page's address, alone, and with its "#".
TEST(Link, EveryLessonComesBackToTheBit)
{
    // The smallest positive double, one step from zero: rounding of any kind on the way would lose
    // it.
    const double tiny = std::numeric_limits<double>::denorm_min();
    const struct {
        const char *what;
        Lesson l;
    } cases[] = {
        {"the start", lesson({{3787.5, 2887.5, 12}})},
        {"the corners of reach",
         lesson({{0, scene::stripHeight, -50}, {scene::clientWidth, scene::clientHeight, 50}})},
        {"minus zero and the smallest step",
         lesson({{-0.0, 1000, 0}, {tiny, std::nextafter(1000.0, 2000.0), 1}}, 256)},
        {"a float and a double", lesson({{double(1234.567f), 3000.1, 3}}, 17, {.map = true})},
        {"quarters",
         lesson({{0.25, 300.75, -1}, {7454.75, 5294.5, 2}}, 2, {.precise = true, .arrows = true})},
        {"fifty, every option", fullLesson()},
        {"the tape alone",
         tooled(lesson({{3000, 2500, 1}}), Tape{0, 270, 7455, 5295}, std::nullopt, {})},
        {"a voltmeter and a sensor, with the grid",
         [] {
             // Built in a lambda called on the spot, because the grid has to be set after the
             // helpers have made the lesson.
             Lesson l = tooled(lesson({{3000, 2500, 1}}), std::nullopt,
                               Voltmeter{1000.25, double(1234.5f), 3000.1, 4000}, {{567, 1134}});
             l.scene.grid = true;
             return l;
         }()},
        {"fifty, every option and every tool at its widest",
         tooled(fullLesson(), Tape{0.1, 300.1, 7000.1, 5000.1}, Voltmeter{1.1, 301.1, 2.1, 302.1},
                std::vector<Sensor>(scene::maxSensors, Sensor{3000.3, 3000.3}))},
    };
    for (const auto &[what, l] : cases) {
        const std::string text = lessonFragment(l);
        const LinkRead r = readLesson("https://school.example/physics/zarion/#" + text);
        // Stops on a refusal, as the checks below look into the lesson.
        ASSERT_TRUE(r.lesson) << what << ": " << text;
        EXPECT_EQ(r.lesson->scene, l.scene) << what;
        EXPECT_TRUE(r.lesson->options == l.options) << what;
        EXPECT_TRUE(readLesson(text).lesson) << what << ": the fragment alone";
        EXPECT_TRUE(readLesson("#" + text).lesson) << what << ": the fragment with its mark";
    }
    // The address already has a query and a fragment: the query must stay, and the new fragment
    // must take the place of "#old".
    const std::string full =
        lessonLink("https://school.example/physics/zarion/index.html?x=1#old", fullLesson());
    EXPECT_LT(full.size(), 1300u) << "fifty charges at their widest";
    const std::string tools = lessonLink(
        "https://school.example/physics/zarion/index.html?x=1#old",
        tooled(fullLesson(), Tape{0.1, 300.1, 7000.1, 5000.1}, Voltmeter{1.1, 301.1, 2.1, 302.1},
               std::vector<Sensor>(scene::maxSensors, Sensor{3000.3, 3000.3})));
    EXPECT_LT(tools.size(), 1850u) << "and every tool at its widest";
    // rfind from position 0 finds the text only at the very start, so this checks the link's
    // beginning.
    EXPECT_EQ(full.rfind("https://school.example/physics/zarion/index.html?x=1#scene=1.", 0), 0u);
    // Eight of the characters are "scene=1.", which leaves at most 31 for the data of both
    // charges.
    EXPECT_LT(lessonFragment(lesson({{3000, 2500, 12}, {4500, 2500, -12}})).size(), 40u)
        << "a dipole at whole twips";
}

TEST(Link, ALinkCutAlteredOrFromElsewhereIsRefused)
{
    const std::string good =
        lessonFragment(lesson({{3000.5, 2500, 12}, {4500, 2500.25, -12}}, 4, {.family = true}));
    // Without this the refusals below would prove nothing, as a link bad from the start is refused
    // whatever is done to it.
    ASSERT_TRUE(readLesson(good).lesson);
    // Cut anywhere, or any one character changed to any other of the
    // alphabet or to one outside it.
    for (std::size_t n = 0; n < good.size(); n++)
        EXPECT_FALSE(readLesson(good.substr(0, n)).lesson) << "cut at " << n;
    // A sample of letters, digits and signs tried at every place, the "scene=1." in front
    // included.
    const std::string others = "AQgz09-_.=%~ ";
    for (std::size_t i = 0; i < good.size(); i++) {
        for (char c : others) {
            std::string bad = good;
            // Putting the same character back would leave the link good, so that case is passed
            // over.
            if (bad[i] == c)
                continue;
            bad[i] = c;
            // Only the refusal is checked, not its kind: a 9 in place of the version's 1 makes a
            // newer link, while other changes make a broken one.
            EXPECT_FALSE(readLesson(bad).lesson) << bad;
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    // substr(8) drops "scene=1." and keeps the good data, so in those cases the version is the
    // only thing wrong.
    const struct {
        const char *what;
        std::string text;
        // The fault is newer only for a properly written version above 1, such as 2 or 37,
        // whatever data follow. Version 0, a leading zero and a number of thirty digits count as
        // broken, as do data that break a limit of the scene.
        LinkFault fault;
    } cases[] = {
        {"nothing", "", LinkFault::broken},
        {"another fragment", "#top", LinkFault::broken},
        {"a newer version", "scene=2." + good.substr(8), LinkFault::newer},
        {"a much newer version", "scene=37.AAAA", LinkFault::newer},
        {"version 0", "scene=0." + good.substr(8), LinkFault::broken},
        {"a version with a leading 0", "scene=01." + good.substr(8), LinkFault::broken},
        {"a version too long to be one", "scene=123456789012345678901234567890." + good.substr(8),
         LinkFault::broken},
        {"no data", "scene=1.", LinkFault::broken},
        {"51 charges", lessonFragment(lesson(std::vector<Charge>(51, {3000, 2500, 1}))),
         LinkFault::broken},
        {"a huge position", lessonFragment(lesson({{1e300, 2500, 1}})), LinkFault::broken},
        {"an infinite position", lessonFragment(lesson({{3000, inf, 1}})), LinkFault::broken},
        {"a centre in the strip", lessonFragment(lesson({{3000, 100, 1}})), LinkFault::broken},
        {"a value out of range", lessonFragment(lesson({{3000, 2500, 51}})), LinkFault::broken},
        {"a megabyte", "scene=1." + std::string(1 << 20, 'A'), LinkFault::broken},
        {"21 sensors",
         lessonFragment(tooled(lesson({{3000, 2500, 1}}), std::nullopt, std::nullopt,
                               std::vector<Sensor>(21, Sensor{3000, 3000}))),
         LinkFault::broken},
        {"a sensor in the strip",
         lessonFragment(tooled(lesson({{3000, 2500, 1}}), std::nullopt, std::nullopt, {{3000, 100}})),
         LinkFault::broken},
        {"a probe nowhere",
         lessonFragment(tooled(lesson({{3000, 2500, 1}}), std::nullopt,
                               Voltmeter{1000, 1000, NAN, 1000}, {})),
         LinkFault::broken},
        {"a tape's end beyond the area",
         lessonFragment(
             tooled(lesson({{3000, 2500, 1}}), Tape{1000, 1000, 8000, 1000}, std::nullopt, {})),
         LinkFault::broken},
    };
    for (const auto &[what, text, fault] : cases) {
        const LinkRead r = readLesson(text);
        EXPECT_FALSE(r.lesson) << what;
        EXPECT_EQ(r.fault, fault) << what;
    }
}

TEST(Link, OpenedItIsANewLessonWithItsOptions)
{
    OnWindow o;
    // Gives the window something to undo, so that finding undo disabled after the link is opened
    // means the history was cleared.
    o.a.step([&] { o.a.f.addqClick(); });
    ASSERT_TRUE(o.a.enabled(Command::undo));
    const Lesson l =
        lesson({{1000.5, 1000, 5}, {2000, 2000.125, -6}}, 9, {.fieldLines = true, .family = true});
    // An empty answer means the link was opened; otherwise the answer is the message to show.
    EXPECT_EQ(o.a.startWithLink("http://localhost/#" + lessonFragment(l)), "");
    EXPECT_EQ(o.a.f.nq, 2);
    EXPECT_EQ(o.a.f.xq[1], 1000.5);
    EXPECT_EQ(o.a.f.yq[2], 2000.125);
    EXPECT_EQ(o.w.dens, 9);
    EXPECT_TRUE(o.a.checked(Command::fieldLines) && o.a.checked(Command::family));
    // These options are not in the lesson, so they must be off once it is open.
    EXPECT_FALSE(o.a.checked(Command::precise) || o.a.checked(Command::map) ||
                 o.a.checked(Command::arrows));
    EXPECT_FALSE(o.a.enabled(Command::undo)) << "nothing before the lesson to undo";
    EXPECT_FALSE(o.a.enabled(Command::redo));
    // The link the lesson gives is the one it came from.
    EXPECT_EQ(o.a.link("http://localhost/#old"), "http://localhost/#" + lessonFragment(l));
    // Its tools are the lesson's, and none that it has not.
    const Lesson t = tooled(l, Tape{1000, 1000, 2000, 1000}, Voltmeter{3000, 3000, 4000, 4000},
                            {{5000, 5000}});
    EXPECT_EQ(o.a.startWithLink(lessonFragment(t)), "");
    EXPECT_TRUE(o.a.checked(Command::tape) && o.a.checked(Command::voltmeter));
    EXPECT_EQ(o.a.sensors, t.scene.sensors);
    // One mark for the tape, one for the voltmeter and one for the sensor.
    EXPECT_EQ(o.w.marks.size(), 3u);
    // This address has no fragment, so the "#" is added; above, an old fragment was replaced.
    EXPECT_EQ(o.a.link("http://localhost/"), "http://localhost/#" + lessonFragment(t));
    // Opening the first lesson again must take away the tools the second one brought.
    EXPECT_EQ(o.a.startWithLink(lessonFragment(l)), "");
    EXPECT_FALSE(o.a.checked(Command::tape) || o.a.checked(Command::voltmeter));
    EXPECT_TRUE(o.a.sensors.empty() && o.w.marks.empty());

    // A link refused leaves the lesson and what can be undone as they were.
    o.a.step([&] { o.a.f.addqmClick(); });
    // Taken after the new step, so the scene has a charge that is not in the lesson, and undo is
    // enabled. Both must outlast the refused links.
    const Scene before = take(o.a.f);
    const struct {
        std::string link, message;
    } cases[] = {
        {"http://localhost/#scene=1.AAAA", cannotOpenLink(false)},
        {"http://localhost/#scene=9.AAAA", cannotOpenLink(true)},
    };
    // The two links differ in version only: the first is read as version 1 and found broken, the
    // second is refused as newer, each with its own message.
    for (const auto &[link, message] : cases) {
        EXPECT_EQ(o.a.startWithLink(link), message);
        EXPECT_EQ(take(o.a.f), before);
        EXPECT_TRUE(o.a.enabled(Command::undo));
        EXPECT_TRUE(o.a.checked(Command::family));
    }
    EXPECT_EQ(cannotOpenLink(false),
              "Не удалось открыть сцену из ссылки.\nСсылка повреждена или обрезана.");
}

TEST(Link, LooksLikeALinkWithASchemeOrAFragmentOfALesson)
{
    const std::pair<const char *, bool> cases[] = {
        {"https://school.example/zarion/#scene=1.AAAA", true},
        {"http://localhost:8000/", false},
        {"file:///home/учитель/урок.txt", false},
        {"http://localhost:8000/#scene=1.AAAA", true},
        {"#scene=1.AAAA", true},
        {"сцена.txt", false},
        {"/home/учитель/урок.txt", false},
        {"#урок.txt", false},
        {"://x", false},
        {"a b://x#scene=1.AAAA", false},
    };
    for (const auto &[text, link] : cases)
        EXPECT_EQ(looksLikeLink(text), link) << text;
}
