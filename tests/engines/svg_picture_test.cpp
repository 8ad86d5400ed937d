/*
 * Drives the SVG writer through a string stream and compares the text it produces with exact
 * expected markup. Each test makes its drawing calls in order, finishes the document by end() or
 * by the writer's destructor, and only then reads the stream. The checks cover the header and
 * units, the grouping of segments into paths, embedded image bytes and labels. Paint order matters
 * too, since SVG draws later elements over earlier ones.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "files/SvgPicture.h"

namespace {

std::string repeat(const std::string &s, int n)
{
    std::string r;
    for (int i = 0; i < n; i++)
        r += s;
    return r;
}

// The text of the first element whose name is given, up to its end.
std::string element(const std::string &svg, const std::string &name)
{
    // The space after the name keeps a search from stopping at a longer element name that begins
    // the same way.
    const std::size_t at = svg.find("<" + name + " ");
    return at == std::string::npos ? "" : svg.substr(at, svg.find("/>", at) + 2 - at);
}

} // namespace

TEST(SvgPicture, AreaInTwipsPrintsAtItsSizeInMillimetres)
{
    std::ostringstream out;
    {
        // A twip is 1/1440 inch, so 1440 by 720 must print as 25.4 by 12.7 mm, while the viewBox
        // keeps the twips as user units.
        SvgPicture pic(out, 1440, 720);
        pic.background(0x00C0C0C0);
        pic.circle(10.25, 1.0 / 3, 100, 0x00123456, 0x00000000);
        pic.end();
        pic.end();
    }
    const std::string t = out.str();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(t.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(t.find(" width=\"25.4mm\" height=\"12.7mm\" viewBox=\"0 0 1440 720\">"),
              std::string::npos)
        << t;
    EXPECT_EQ(element(t, "rect"), "<rect width=\"1440\" height=\"720\" fill=\"#C0C0C0\"/>");
    // Colours are 0x00BBGGRR; the centre keeps every digit of its double.
    EXPECT_EQ(element(t, "circle"), "<circle cx=\"10.25\" cy=\"0.3333333333333333\" r=\"100\" "
                                    "fill=\"#563412\" stroke=\"#000000\" stroke-width=\"15\"/>");
    // Ended once, though end() ran twice and the destructor after it.
    EXPECT_EQ(t.substr(t.size() - 7), "</svg>\n");
    EXPECT_EQ(t.find("</svg>"), t.size() - 7);
}

TEST(SvgPicture, EachLineIsOnePathThatBreaksAtGaps)
{
    std::ostringstream out;
    SvgPicture pic(out, 7455, 5295);
    pic.segment(0, 0, 1, 1); // before any startLine: black
    pic.startLine(0x000000FF);
    pic.segment(10, 10, 11, 12.5);
    pic.segment(11, 12.5, 12, 14);
    // It starts at (30, 30) rather than at the last end (12, 14), so the same path needs a new M
    // there. Its last coordinate comes out as 1234.568, rounded to seven significant digits.
    pic.segment(30, 30, 31, 1234.56789); // after a gap
    // Blue in this byte order, so a path left for it would contain #0000FF, which the last check
    // looks for.
    pic.startLine(0x00FF0000);           // a line with nothing drawn
    pic.startLine(0x00000000);
    pic.segment(5, 5, 6, 6);
    pic.end();
    const std::string t = out.str();
    const std::string want =
        "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"15\" d=\"M0 0L1 1\"/>\n"
        "<path fill=\"none\" stroke=\"#FF0000\" stroke-width=\"15\" "
        "d=\"M10 10L11 12.5L12 14M30 30L31 1234.568\"/>\n"
        "<path fill=\"none\" stroke=\"#000000\" stroke-width=\"15\" d=\"M5 5L6 6\"/>\n"
        "</svg>\n";
    ASSERT_GE(t.size(), want.size());
    EXPECT_EQ(t.substr(t.size() - want.size()), want);
    EXPECT_EQ(t.find("#0000FF"), std::string::npos) << "the empty line left a path";
}

TEST(SvgPicture, ImageIsEmbeddedAsBase64WhereItIsDrawn)
{
    // One or two leftover bytes are padded with = signs. The bytes 00 FF 80 split into the six-bit
    // values 0, 15, 62, 0, giving AP+A; their length is passed explicitly because the first is a
    // NUL. The long case is 15000 bytes, whole groups of three, so padding must not appear between
    // chunks.
    const struct {
        std::string png, base64;
    } cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {std::string("\0\xff\x80", 3), "AP+A"},
        // Longer than the writer's buffer.
        {repeat("Man", 5000), repeat("TWFu", 5000)},
    };
    for (const auto &c : cases) {
        std::ostringstream out;
        SvgPicture pic(out, 7455, 5295);
        pic.circle(100, 100, 100, 0x000000FF, 0);
        pic.image(c.png, 0, 270, 7455, 5025);
        pic.segment(1, 1, 2, 2);
        pic.end();
        const std::string t = out.str();
        EXPECT_EQ(element(t, "image"), "<image x=\"0\" y=\"270\" width=\"7455\" height=\"5025\" "
                                       "preserveAspectRatio=\"none\" "
                                       "xlink:href=\"data:image/png;base64," +
                                           c.base64 + "\"/>")
            << c.png.size() << " bytes";
        EXPECT_LT(t.find("<circle"), t.find("<image"));
        EXPECT_LT(t.find("<image"), t.find("<path"));
    }
}

TEST(SvgPicture, LabelIsItsPlateAndItsTextInTheRastersFont)
{
    std::ostringstream out;
    {
        SvgPicture pic(out, 1440, 720);
        // No end() follows: leaving the scope finishes the document before the text is read.
        pic.label({150, 300, "1,5 кВ<&>", 0x000000FF}, 0x00C0C0C0);
    }
    const std::string t = out.str();
    // Liberation Sans advances the pen 9436 of its 2048 units to the em over
    // the text: 50.7 pixels at 11 to the em, 51 and a pixel at either end.
    EXPECT_NE(t.find("<rect x=\"150\" y=\"300\" width=\"795\" height=\"165\" fill=\"#C0C0C0\"/>"),
              std::string::npos)
        << t;
    // The text starts one 15-twip pixel inside the plate, at 150 + 15, with its baseline nine
    // pixels down, at 300 + 135. Markup characters must be escaped, while the Cyrillic letters
    // pass through unchanged.
    EXPECT_NE(t.find("<text x=\"165\" y=\"435\" font-family=\"'Liberation Sans', sans-serif\" "
                     "font-size=\"165\" fill=\"#FF0000\">1,5 кВ&lt;&amp;&gt;</text>"),
              std::string::npos)
        << t;
}
