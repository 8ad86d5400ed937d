/*
 * Compares with exact strings, table by table, the Russian notation for measured volts and field
 * strengths and the quoted form of words that may hold control characters or broken bytes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "files/Quoted.h"
#include "measure/ValueText.h"

TEST(ValueText, ThreeDigitsDecimalCommaAndRussianPrefixes)
{
    // The prefix has to suit the rounded number: 999.6 would round to 1000 В and so becomes 1,00
    // кВ, while 999.4 stays 999 В. Above МВ there is no further prefix, hence 2500 МВ.
    const struct {
        double v;
        const char *volts, *field;
    } cases[] = {
        {0, "0 В", "0 В/м"},
        {12.34, "12,3 В", "12,3 В/м"},
        {-12.35001, "−12,4 В", "−12,4 В/м"},
        {1, "1,00 В", "1,00 В/м"},
        {999.4, "999 В", "999 В/м"},
        {999.6, "1,00 кВ", "1,00 кВ/м"},
        {45678, "45,7 кВ", "45,7 кВ/м"},
        {-123456, "−123 кВ", "−123 кВ/м"},
        {1.2e6, "1,20 МВ", "1,20 МВ/м"},
        {2.5e9, "2500 МВ", "2500 МВ/м"},
        {0.5, "0,500 В", "0,500 В/м"},
        {0.012345, "0,0123 В", "0,0123 В/м"},
        {NAN, "—", "—"},
        {INFINITY, "—", "—"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(voltText(c.v), c.volts) << c.v;
        EXPECT_EQ(fieldStrengthText(c.v), c.field) << c.v;
    }
}

TEST(Quoted, ShowsControlsVisiblyAndCutsLongWords)
{
    // The limit of 40 counts characters of the input, not of the output: in the last case 39
    // letters and one escape fill it, though the escape is written with four.
    const struct {
        std::string in, out;
    } cases[] = {
        {"abc", "«abc»"},
        {"a\x1b[31mb", "«a\\x1B[31mb»"},
        {"\xEF\xBB\xBFx", "«\\uFEFFx»"},
        {"tab\there", "«tab\\x09here»"},
        {"\x7F", "«\\x7F»"},
        {"\xC2\x85", "«\\u0085»"},
        {"bad \xFF byte", "«bad \\xFF byte»"},
        {"жжж", "«жжж»"},
        {std::string(40, 'x'), "«" + std::string(40, 'x') + "»"},
        {std::string(41, 'x'), "«" + std::string(40, 'x') + "…»"},
        {std::string(39, 'x') + "\x1b" + "yz", "«" + std::string(39, 'x') + "\\x1B…»"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(::quoted(c.in), c.out) << c.out;
    // visible escapes too, but neither quotes nor cuts.
    EXPECT_EQ(visible(std::string(100, 'a') + "\n"), std::string(100, 'a') + "\\x0A");
}
