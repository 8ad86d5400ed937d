// zarion-trace fed whatever a script or a careless pipe might hand it: random
// bytes, NUL bytes, numbers too big or too small for a double, very long
// lines, density lines gone wrong, more than a scene file may hold, nothing at
// all. It must end by itself, with 0 or with 2, and print nothing on stdout
// when it refuses.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "ToolRunner.h"
#include "files/SceneFile.h"

namespace {

// What every run must show; empty when it does.
std::string misbehaviour(const ToolRun &o)
{
    if (o.hung)
        return "did not end in time";
    if (o.signal)
        return "killed by signal " + std::to_string(o.signal) + "\n" + o.err.substr(0, 3000);
    if (o.status != 0 && o.status != 2)
        return "exit status " + std::to_string(o.status) + "\n" + o.err.substr(0, 3000);
    if (o.status == 2 && !o.out.empty())
        return "refused but printed " + std::to_string(o.out.size()) + " bytes on stdout";
    if (o.status == 2 && o.err.rfind("zarion-trace: ", 0) != 0)
        return "refused without saying why: " + o.err.substr(0, 300);
    if (o.status == 0 &&
        (o.out.find("nan") != std::string::npos || o.out.find("inf") != std::string::npos))
        return "printed a number that is not finite";
    return "";
}

// The input shown in a failure: its size and its first bytes, escaped.
std::string shown(const std::string &input)
{
    std::string s = std::to_string(input.size()) + " bytes: \"";
    for (size_t i = 0; i < input.size() && i < 160; i++) {
        const unsigned char c = static_cast<unsigned char>(input[i]);
        if (c >= 32 && c < 127 && c != '\\') {
            s += char(c);
        } else {
            char e[8];
            std::snprintf(e, sizeof e, "\\x%02x", c);
            s += e;
        }
    }
    return s + (input.size() > 160 ? "...\"" : "\"");
}

std::string repeat(const std::string &s, size_t n)
{
    std::string r;
    r.reserve(s.size() * n);
    for (size_t i = 0; i < n; i++)
        r += s;
    return r;
}

// An input picked by hand, and how the tool must end on it.
struct Chosen {
    const char *what;
    std::vector<std::string> args;
    std::string input;
    int status;
};

// Empty input, NUL bytes, charges at and past the ends of a double and of q,
// numbers of 200000 digits, long lines, and the options' numbers.
std::vector<Chosen> chargeLinesAndOptions()
{
    const std::string zeros = repeat("0", 200000);
    const std::string digits = repeat("7", 200000);
    return {
        {"empty input", {}, "", 0},
        {"nothing but blank lines", {}, "\n\n \t\r\n", 0},
        {"a NUL byte alone", {}, std::string(1, '\0'), 2},
        {"a NUL inside a number", {}, std::string("100 2\0 00 12\n", 13), 2},
        {"a NUL after the charge", {}, std::string("100 2000 12\0\n", 13), 2},
        {"no newline at the end", {"--count"}, "3000 2500 12", 0},
        {"huge x", {}, "1e308 2500 12\n", 0},
        {"x past a double", {}, "1e309 2500 12\n", 2},
        {"tiny x", {}, "1e-320 2500 12\n", 0},
        {"x below the smallest double", {}, "1e-400 2500 12\n", 0},
        {"every charge at the largest double",
         {},
         "1.7976931348623157e308 -1.7976931348623157e308 12\n"
         "-1.7976931348623157e308 1.7976931348623157e308 -50\n",
         0},
        {"nan", {}, "nan 2500 12\n", 2},
        {"hex float", {}, "0x10 2500 12\n", 2},
        {"q past 16 bits", {}, "3000 2500 65548\n", 2},
        {"q past 64 bits", {}, "3000 2500 99999999999999999999999\n", 2},
        {"q a decimal", {}, "3000 2500 1.5\n", 2},
        {"51 charges", {"--count"}, repeat("3000 2500 1\n", 51), 2},
        {"50 charges at one point", {"--count"}, repeat("3000 2500 1\n", 50), 0},
        {"x 200000 digits long, a tiny number", {"--count"}, "0." + zeros + "1 2500 12\n", 0},
        {"x 200000 digits long, past a double", {}, digits + " 2500 12\n", 2},
        {"q 200000 digits long", {}, "3000 2500 " + digits + "\n", 2},
        {"q 200000 zeros long", {"--count"}, "3000 2500 " + zeros + "\n", 0},
        {"a 1 MB line of blanks", {}, repeat(" ", 1 << 20) + "\n", 0},
        {"a 1 MB comment", {}, "#" + repeat("x", 1 << 20) + "\n3000 2500 12\n", 0},
        {"a 1 MB word", {}, repeat("x", 1 << 20) + "\n", 2},
        {"100000 short lines", {}, repeat("\n", 100000) + "3000 2500 12\n", 0},
        {"lmax 100000 digits long", {"--lmax", zeros.substr(0, 100000) + "1"}, "3000 2500 12\n", 0},
        {"lmax past 32 bits", {"--lmax=4294967297"}, "3000 2500 12\n", 2},
        {"strip huge", {"--strip", "1e308"}, "3000 2500 12\n", 0},
        {"strip past a double", {"--strip", "1e999"}, "3000 2500 12\n", 2},
    };
}

// Density lines gone wrong, bytes that are not UTF-8, and scenes at and past
// the size a scene file may have.
std::vector<Chosen> densityLinesBytesAndSize()
{
    const std::string zeros = repeat("0", 200000);
    const std::string digits = repeat("7", 200000);
    return {
        {"a density line alone", {"--count"}, "density 3\n", 0},
        {"density at the top of the bar", {"--count"}, "density 256\n3000 2500 12\n", 0},
        {"density 0", {}, "density 0\n3000 2500 12\n", 2},
        {"density past the bar", {}, "3000 2500 12\ndensity 257\n", 2},
        {"density negative", {}, "density -1\n", 2},
        {"density a decimal", {}, "density 1.5\n", 2},
        {"density past 64 bits", {}, "density 99999999999999999999999\n", 2},
        {"density 200000 digits long", {}, "density " + digits + "\n", 2},
        {"density 1 after 200000 zeros", {"--count"}, "density " + zeros + "1\n", 0},
        {"density twice, the same", {}, "density 2\n3000 2500 12\ndensity 2\n", 2},
        {"density without its number", {}, "density\n", 2},
        {"density with two numbers", {}, "density 2 3\n", 2},
        {"density with a NUL", {}, std::string("density 2\0\n", 11), 2},
        {"density in capitals", {}, "DENSITY 2\n", 2},
        {"a bad density line, though --lmax decides", {"--lmax", "1"}, "density 0\n", 2},
        {"a byte not of UTF-8 in a comment", {}, "# \xff\n3000 2500 12\n", 2},
        {"a byte order mark",
         {"--count"},
         "\xEF\xBB\xBF"
         "3000 2500 12\n",
         0},
        {"a scene as big as allowed",
         {"--count"},
         repeat("\n", sceneMaxBytes - 13) + "3000 2500 12\n",
         0},
        {"one byte too big", {"--count"}, repeat("\n", sceneMaxBytes - 12) + "3000 2500 12\n", 2},
        {"far too big", {"--count"}, repeat(" ", 3 * sceneMaxBytes), 2},
    };
}

// The pieces of numbers a broken script might write, and words that are none.
const std::vector<std::string> &pieces()
{
    static const std::vector<std::string> words = {"0",
                                                   "-0",
                                                   "12",
                                                   "-12",
                                                   "50",
                                                   "-50",
                                                   "51",
                                                   "3000",
                                                   "2500",
                                                   "7455.5",
                                                   "-1e-320",
                                                   "1e308",
                                                   "-1e308",
                                                   "1e309",
                                                   "1e-400",
                                                   "4.9e-324",
                                                   "inf",
                                                   "-inf",
                                                   "nan",
                                                   "0x1p3",
                                                   "1e",
                                                   "e5",
                                                   ".",
                                                   "+",
                                                   "-",
                                                   "1.",
                                                   ".5",
                                                   "+.5e+3",
                                                   "0012",
                                                   "1..2",
                                                   "1e+",
                                                   "32768",
                                                   "-32769",
                                                   "#",
                                                   "#1 2 3",
                                                   "\t",
                                                   "\r",
                                                   "\v",
                                                   "\f",
                                                   std::string(1, '\0'),
                                                   "\xff",
                                                   "\xd0\xb7",
                                                   "99999999999999999999",
                                                   "1e99999",
                                                   "00000000000000000000000000001",
                                                   "density",
                                                   "density 2",
                                                   "density 256"};
    return words;
}

// Draws from a run's random source; every helper that makes up input draws
// from the same one, so that a seed replays the same inputs.
struct Pick {
    std::mt19937 gen;
    size_t operator()(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(gen); }
};

// A scene's charges, now and then with a density line, a field spoilt or a
// word too many.
std::string spoiltCharges(Pick &pick)
{
    const std::vector<std::string> &words = pieces();
    std::string input;
    if (pick(2))
        input += "density " + std::to_string(int(pick(300)) - 20) + "\n";
    for (size_t n = pick(60); n > 0; n--) {
        std::string f[3] = {std::to_string(int(pick(9000)) - 700),
                            std::to_string(int(pick(7000)) - 700),
                            std::to_string(int(pick(101)) - 50)};
        if (pick(8) == 0) {
            // a stray word, or a number tens of thousands of digits long
            f[pick(3)] = pick(3) ? words[pick(words.size())]
                                 : (pick(2) ? "0." : "") +
                                       repeat(std::string(1, "09"[pick(2)]), 10000 + pick(90000));
        }
        input += f[0] + " " + f[1] + " " + f[2];
        if (pick(20) == 0)
            input += " " + words[pick(words.size())];
        input += "\n";
    }
    return input;
}

std::string randomInput(Pick &pick)
{
    const std::vector<std::string> &words = pieces();
    std::string input;
    const size_t kind = pick(4);
    if (kind == 0) { // raw bytes
        for (size_t n = pick(4096); n > 0; n--)
            input += char(pick(256));
    } else if (kind == 1) {
        input = spoiltCharges(pick);
    } else { // lines of random pieces
        for (size_t n = pick(40); n > 0; n--) {
            for (size_t k = pick(5); k > 0; k--) {
                input += words[pick(words.size())];
                if (pick(4) != 0)
                    input += pick(3) ? " " : "";
            }
            input += "\n";
        }
    }
    return input;
}

// Fails naming the seed and the run, with the input kept in a file and the
// command that feeds it to the tool again.
void failKeepingTheInput(uint32_t seed, int run, const std::vector<std::string> &args,
                         const std::string &input, const std::string &bad)
{
    const std::string file = ::testing::TempDir() + "zarion-trace-input-" + std::to_string(seed) +
                             "-" + std::to_string(run);
    std::ofstream(file, std::ios::binary) << input;
    std::string line;
    for (const std::string &a : args)
        line += " " + a;
    ADD_FAILURE() << "seed " << seed << ", run " << run << ": " << bad << "\nzarion-trace" << line
                  << " < " << file << "\ninput " << shown(input);
}

} // namespace

TEST(TraceToolHostileInput, ChosenInputs)
{
    std::vector<Chosen> cases = chargeLinesAndOptions();
    for (Chosen &c : densityLinesBytesAndSize())
        cases.push_back(std::move(c));
    for (const auto &c : cases) {
        const ToolRun o = runTool(c.args, c.input, 60);
        const std::string bad = misbehaviour(o);
        EXPECT_EQ(bad, "") << c.what;
        EXPECT_EQ(o.status, c.status) << c.what << "\n" << o.err.substr(0, 300);
    }
}

// Seeded random input: bytes of every value, and lines made of the pieces of
// numbers a broken script might write. A failure names the seed and the run,
// and keeps the input in a file.
TEST(TraceToolHostileInput, RandomInputs)
{
    const std::vector<std::vector<std::string>> options = {{},
                                                           {"--count"},
                                                           {"--svg"},
                                                           {"--lmax", "1"},
                                                           {"--lmax=0"},
                                                           {"--lmax", "-5"},
                                                           {"--lmax"},
                                                           {"--strip", "nan"},
                                                           {"--strip=-1e308"},
                                                           {"--count", "--svg"},
                                                           {"--bogus"},
                                                           {"stray"},
                                                           {"--count=1"}};

    constexpr int seeds = 3, runs = 60;
    for (uint32_t seed = 1; seed <= seeds && !HasFailure(); seed++) {
        Pick pick{std::mt19937(seed)};
        for (int run = 0; run < runs && !HasFailure(); run++) {
            const std::string input = randomInput(pick);
            // Mostly the count: a scene of 50 charges can fill megabytes.
            std::vector<std::string> args =
                pick(3) ? std::vector<std::string>{"--count"} : options[pick(options.size())];
            const ToolRun o = runTool(args, input, 60);
            const std::string bad = misbehaviour(o);
            if (!bad.empty())
                failKeepingTheInput(seed, run, args, input, bad);
        }
    }
}
