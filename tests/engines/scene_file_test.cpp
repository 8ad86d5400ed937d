/*
 * Feeds scene texts to readScene, from strings and from streams, and checks the charges, the
 * density or the error that comes back. Refusals are rows of BadFile run through one loop.
 * Accepted coordinates are compared as bits, because == would take -0 for 0. The round trip goes
 * from a Scene through writeScene to text and back through readScene, and the last test reads the
 * example files from disk under the window's rules.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "Scene.h"
#include "files/SceneFile.h"

namespace {

std::string repeat(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

// Stricter than ==, which finds -0.0 and 0.0 equal: a reader that dropped the sign of zero would
// fail here.
bool sameBits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// A stream that never ends, like /dev/zero given as a scene.
class Endless : public std::streambuf {
protected:
    // Called whenever the 4096 blanks have been used up; it offers them again and never returns
    // end of file. Reading stops only when the reader itself gives up.
    int_type underflow() override
    {
        std::memset(buf, ' ', sizeof buf);
        setg(buf, buf, buf + sizeof buf);
        return ' ';
    }

private:
    char buf[4096];
};

// A file the reader refuses, the line it names (0 for the file as a whole)
// and what it says of it.
struct BadFile {
    std::string what, text;
    // Written as {} in a row, this means the defaults of SceneRules, which let through a scene
    // with no charge or with places outside the window's area.
    SceneRules rules;
    int line;
    // Searched for inside the message, so a row may quote just the part that tells its fault from
    // others.
    std::string says;
};

// Faults within a line: its numbers, its charge and its density.
std::vector<BadFile> badLines()
{
    const std::string fifty = repeat("# a charge\n3000 2500 1\n", 50);
    return {
        {"two numbers", "1 2 3\n\n1 2\n", {}, 3, "три числа «x y q», найдено полей: 2"},
        {"four numbers", "1 2 3 4\n", {}, 1, "найдено полей: 4"},
        {"x a word", "abc 1 2\n", {}, 1, "x — не десятичное число: «abc»"},
        {"y in hex", "1 0x10 2\n", {}, 1, "y — не десятичное число: «0x10»"},
        {"x a lone point", ". 1 2\n", {}, 1, "x — не десятичное"},
        {"y a decimal comma", "1 2,5 2\n", {}, 1, "y — не десятичное"},
        {"x infinite", "-inf 1 2\n", {}, 1, "x — не конечное число: «-inf»"},
        {"y nan", "1 NaN 2\n", {}, 1, "y — не конечное число"},
        {"x past a double", "1e309 1 2\n", {}, 1, "x — не конечное число"},
        {"x a long word, cut short",
         repeat("ж", 100) + " 1 2\n",
         {},
         1,
         "«" + repeat("ж", 40) + "…»"},
        {"q a decimal", "1 2 1.5\n", {}, 1, "q должно быть целым числом от -50 до 50, а не «1.5»"},
        {"q in exponent form", "1 2 1e1\n", {}, 1, "а не «1e1»"},
        {"q too big", "1 2 51\n", {}, 1, "а не «51»"},
        {"q too small", "1 2 -51\n", {}, 1, "а не «-51»"},
        {"q past 64 bits", "1 2 99999999999999999999\n", {}, 1, "q должно быть целым"},
        {"51 charges", fifty + "\n3000 2500 1\n", {}, 102, "зарядов больше 50"},
        {"density 0",
         "density 0\n",
         {},
         1,
         "density должно быть целым числом от 1 до 256, а не «0»"},
        {"density 257", "1 2 3\ndensity 257\n", {}, 2, "а не «257»"},
        {"density a decimal", "density 2.0\n", {}, 1, "а не «2.0»"},
        {"density alone", "density\n", {}, 1, "«density N», найдено полей: 1"},
        {"density twice",
         "density 2\n\ndensity 2\n",
         {},
         3,
         "повторная строка density (первая — строка 1)"},
    };
}

// Faults of the bytes, of the size, and of a scene the window cannot show.
std::vector<BadFile> badBytesAndPlaces()
{
    // The row with the NUL gives its length, since a string built from the bare literal would end
    // at that byte. The area includes its limits and has no tolerance: 5295.000000000001 reads as
    // the next double above 5295 and is already outside. The last row sets withinReach alone, to
    // show that this rule works without the rest of windowSceneRules.
    return {
        {"a NUL byte", std::string("1 2 3\n1 2\0 3\n", 12), {}, 2, "нулевой байт"},
        {"a lone continuation byte", "# \x80\n", {}, 1, "UTF-8"},
        {"a cut-off sequence", "1 2 3 \xd0", {}, 1, "UTF-8"},
        {"an overlong slash", "1 2 \xc0\xaf\n", {}, 1, "UTF-8"},
        {"a surrogate", "# \xed\xa0\x80\n", {}, 1, "UTF-8"},
        {"past U+10FFFF", "# \xf4\x90\x80\x80\n", {}, 1, "UTF-8"},
        {"a byte no UTF-8 has", "\xff", {}, 1, "UTF-8"},
        {"too big", std::string(sceneMaxBytes + 1, '\n'), {}, 0, "больше 4 МиБ"},
        {"no charge, for the window", "", windowSceneRules, 0, "нет ни одного заряда"},
        {"only a density, for the window", "# x y q\ndensity 3\n", windowSceneRules, 0,
         "нет ни одного заряда"},
        {"left of the area", "100 1000 1\n-0.5 1000 1\n", windowSceneRules, 2,
         "центр (-0.5; 1000) вне области, куда можно перетащить заряд: x от 0 до 7455, y от "
         "270 до 5295"},
        {"right of the area", "7455.5 1000 1\n", windowSceneRules, 1, "(7455.5; 1000) вне"},
        {"in the strip", "100 269.9 1\n", windowSceneRules, 1, "вне области"},
        {"below the area", "# c\n100 5295.000000000001 1\n", windowSceneRules, 2, "вне области"},
        {"out of reach counts", "-1 -1 1\n", SceneRules{.withinReach = true}, 1, "вне области"},
    };
}

} // namespace

TEST(SceneFile, ReadsChargesInSlotOrderWithTheirExactValues)
{
    // The density line between two charges takes no slot. 1e-400 is too small for a double and
    // becomes 0, while 1e309, too large, is refused in badLines. 0050 is decimal 50, not octal,
    // and the last line counts though no newline ends it.
    const std::string text = "\xEF\xBB\xBF# заряды\r\n"
                             "\r\n"
                             "  3727.5\t2647.5  +12\r\n"
                             "density 7\n"
                             "-0 .5 -50\n"
                             "   # a comment after blanks\n"
                             "1e3 2.5E+2 -0\n"
                             "1e-400 4.9e-324 0050\n"
                             "0.1 7455. 50";
    const SceneRead r = readScene(text);
    // The message after << is evaluated only when the assertion fails, so the error is
    // dereferenced only when there is one.
    ASSERT_FALSE(r.error) << sceneErrorMessage(*r.error);
    const Charge want[] = {{3727.5, 2647.5, 12},
                           {-0.0, 0.5, -50},
                           {1000, 250, 0},
                           {0.0, std::numeric_limits<double>::denorm_min(), 50},
                           {0.1, 7455, 50}};
    // Must stop the test on a mismatch, as the loop below indexes both lists by the length of this
    // one.
    ASSERT_EQ(r.scene.charges.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); i++) {
        EXPECT_TRUE(sameBits(r.scene.charges[i].x, want[i].x)) << i << ": " << r.scene.charges[i].x;
        EXPECT_TRUE(sameBits(r.scene.charges[i].y, want[i].y)) << i << ": " << r.scene.charges[i].y;
        EXPECT_EQ(r.scene.charges[i].q, want[i].q) << i;
    }
    EXPECT_EQ(r.scene.density, 7);
    // With no density line the field stays empty instead of taking a default, so a caller can tell
    // the two apart.
    EXPECT_FALSE(readScene("1 2 3\n").scene.density);
}

TEST(SceneFile, BadFilesAreRefusedNamingTheLineAndTheFault)
{
    std::vector<BadFile> cases = badLines();
    for (BadFile &c : badBytesAndPlaces())
        cases.push_back(std::move(c));
    for (const auto &c : cases) {
        const SceneRead r = readScene(c.text, c.rules);
        // An ASSERT, because the next lines dereference the error.
        ASSERT_TRUE(r.error) << c.what;
        EXPECT_EQ(r.error->line, c.line) << c.what;
        EXPECT_NE(r.error->text.find(c.says), std::string::npos) << c.what << ": " << r.error->text;
        // Nothing of a refused file is handed on.
        EXPECT_TRUE(r.scene.charges.empty()) << c.what;
        EXPECT_FALSE(r.scene.density) << c.what;
    }
    EXPECT_EQ(sceneErrorMessage({3, "что-то не так"}), "строка 3: что-то не так");
    EXPECT_EQ(sceneErrorMessage({0, "что-то не так"}), "что-то не так");
}

// Without a second argument readScene takes scenes with no charge, coordinates near the limit of a
// double, and y = 0, which lies above the window's area starting at 270.
TEST(SceneFile, WindowRulesAreOnlyAskedFor)
{
    // What the tool traces and the window refuses.
    for (const std::string text : {"", "# nothing\n", "-1e308 1e308 5\n", "100 0 1\n"})
        EXPECT_FALSE(readScene(text).error) << text;
    // The edges of the area a drag reaches are inside it, fifty charges fit.
    const std::string edges = "0 270 1\n7455 5295 -1\n" + repeat("3727.5 2647.5 0\n", 48);
    // Two charges in opposite corners and 48 in the middle make exactly fifty.
    const SceneRead r = readScene(edges, windowSceneRules);
    EXPECT_FALSE(r.error) << sceneErrorMessage(*r.error);
    EXPECT_EQ(r.scene.charges.size(), 50u);
}

TEST(SceneFile, StreamsAreReadUpToTheSizeLimit)
{
    std::istringstream in("density 2\n1 2 3\n");
    const SceneRead r = readScene(in);
    ASSERT_FALSE(r.error);
    EXPECT_EQ(r.scene.charges.size(), 1u);
    EXPECT_EQ(r.scene.density, 2);

    // The six bytes of the charge line bring this to exactly sceneMaxBytes, which is still
    // accepted; one byte more is refused in badBytesAndPlaces.
    std::istringstream exact(std::string(sceneMaxBytes - 6, ' ') + "1 2 3\n");
    EXPECT_FALSE(readScene(exact).error);
    Endless endless;
    std::istream forever(&endless);
    // A reader that collected the whole stream before checking its size would never return from
    // this call.
    const SceneRead huge = readScene(forever);
    ASSERT_TRUE(huge.error);
    EXPECT_EQ(huge.error->line, 0);
}

TEST(SceneFile, WrittenSceneReadsBackToTheSameDoublesAndDensity)
{
    constexpr double dmax = std::numeric_limits<double>::max();
    const double awkward[] = {-0.0,
                              0.1,
                              1.0 / 3,
                              3727.5,
                              std::nextafter(3000.0, 4000.0),
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              dmax,
                              -dmax,
                              123456789.123456789e-300};
    // A fixed seed, so a failing round and slot come up again on the next run.
    std::mt19937_64 gen(7);
    for (int round = 0; round < 20; round++) {
        Scene s;
        // Rounds 0, 3, 6 and so on leave the density unset, 1, 4, 7 draw it from 1 to maxDensity,
        // and 2, 5, 8 take maxDensity itself.
        if (round % 3 != 0)
            s.density = round % 3 == 1 ? 1 + int(gen() % scene::maxDensity) : scene::maxDensity;
        for (int i = 0; i < scene::maxCharges; i++) {
            double xy[2];
            for (double &v : xy) {
                // Any finite double: a few chosen ones, random bit patterns,
                // and positions on the client area.
                const uint64_t bits = gen();
                const double any = std::bit_cast<double>(bits);
                // Slots 0 to 9 take the chosen values, shifted by one each round, so x and y are
                // equal there. Later odd slots take the random bits unless they form an infinity
                // or a NaN, which the reader refuses. The rest get a position plus a fraction:
                // remainders 3000000 and 2 give 3000 + 1/3, which has no short decimal form.
                v = i < 10 ? awkward[(i + round) % 10]
                    : i % 2 && std::isfinite(any)
                        ? any
                        : double(bits % 7455000) / 1000 + 1.0 / double(1 + bits % 97);
            }
            // The remainder runs from 0 to 100, so q covers -50 to 50 with both ends, the range
            // the reader accepts.
            s.charges.push_back({xy[0], xy[1], int16_t(int(gen() % 101) - 50)});
        }
        std::ostringstream out;
        writeScene(out, s);
        EXPECT_EQ(out.str(), sceneText(s));
        const SceneRead back = readScene(out.str());
        ASSERT_FALSE(back.error) << sceneErrorMessage(*back.error) << "\n" << out.str();
        // Compares optionals: a density that was never set must come back unset.
        EXPECT_EQ(back.scene.density, s.density);
        ASSERT_EQ(back.scene.charges.size(), s.charges.size());
        for (std::size_t i = 0; i < s.charges.size(); i++) {
            const Charge &a = s.charges[i], &b = back.scene.charges[i];
            EXPECT_TRUE(sameBits(a.x, b.x) && sameBits(a.y, b.y) && a.q == b.q)
                << "round " << round << ", slot " << i + 1 << ": " << a.x << " " << a.y;
        }
    }
}

TEST(SceneFile, ShippedExamplesOpenInTheWindow)
{
    // Found from this source file's own path, not from the working directory.
    const auto dir = std::filesystem::path(__FILE__).parent_path() / "../../data/examples";
    int n = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const SceneRead r = readScene(in, windowSceneRules);
        // An EXPECT, so that one refused example does not hide the others.
        EXPECT_FALSE(r.error) << entry.path() << ": " << sceneErrorMessage(*r.error);
        n++;
    }
    // Without this an empty directory would pass, the loop having checked nothing.
    EXPECT_GE(n, 6);
}
